#include "engine/input/look_area.h"

#include <gtest/gtest.h>

#include "tests/engine/input/touch_rig.h"

namespace fd::test {
namespace {

// Canvas units per window pixel, times the look area's default sensitivity.
constexpr float kTurnPerPixel = 0.1f / TouchRig::kScale;

float mouse_x(TouchRig& rig) { return rig.input().axis("Mouse X"); }
float mouse_y(TouchRig& rig) { return rig.input().axis("Mouse Y"); }

TEST(LookArea, ADragTurnsByEachFramesMovementAndAStillFingerTurnsNothing) {
  TouchRig rig;
  rig.look_area();
  rig.down(0, {600, 300});
  EXPECT_EQ(mouse_x(rig), 0.0f);
  rig.move(0, {630, 285});  // 30 pixels right, 15 up
  EXPECT_NEAR(mouse_x(rig), 30 * kTurnPerPixel, 1e-4f);
  EXPECT_NEAR(mouse_y(rig), 15 * kTurnPerPixel, 1e-4f);
  rig.frame();
  EXPECT_EQ(mouse_x(rig), 0.0f);
  EXPECT_EQ(mouse_y(rig), 0.0f);
  rig.move(0, {620, 305});  // left and down
  EXPECT_NEAR(mouse_x(rig), -10 * kTurnPerPixel, 1e-4f);
  EXPECT_NEAR(mouse_y(rig), -20 * kTurnPerPixel, 1e-4f);
  rig.up(0, {680, 305});  // the movement before it lifted still counts
  EXPECT_NEAR(mouse_x(rig), 60 * kTurnPerPixel, 1e-4f);
  rig.frame();
  EXPECT_EQ(mouse_x(rig), 0.0f);
}

TEST(LookArea, ATouchThatBeganOnOtherControlsNeverTurnsTheCamera) {
  struct Case {
    const char* what;
    Point start;
    bool turns;
  } cases[] = {
      {"empty screen", {900, 100}, true},
      {"the on-screen Jump button", {1100, 600}, false},
      {"a button of the game", {100, 100}, false},
      {"a panel picture", {600, 100}, false},
      {"the joystick", {100, 600}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TouchRig rig;
    rig.look_area();
    rig.touch_button("Jump", {1500, 800, 300, 300});       // 1000..1200 x 533..733 pixels
    SceneObject& game_button = rig.element("Game button", {0, 0, 300, 300});  // 0..200 pixels
    game_button.add<Image>();
    game_button.add<Button>();
    rig.element("Panel", {800, 0, 300, 300}).add<Image>();         // 533..733 pixels
    rig.joystick({0, 780, 300, 300});                              // 0..200 x 520..720 pixels
    rig.down(3, c.start);
    rig.move(3, {c.start.x - 40, c.start.y - 40});  // drags over empty screen
    rig.move(3, {c.start.x - 80, c.start.y - 80});
    EXPECT_EQ(mouse_x(rig) != 0.0f, c.turns);
    EXPECT_EQ(mouse_y(rig) != 0.0f, c.turns);
  }
}

TEST(LookArea, TheJoystickAndTheLookAreaFollowTheirOwnFingersAtOnce) {
  TouchRig rig;
  rig.look_area();
  Joystick& stick = rig.joystick({100, 600, 300, 300});
  rig.frame();
  Point centre = rig.centre_of(stick.object());
  Point look{900, 300};
  rig.input().touch_down(1, centre.x, centre.y);
  rig.input().touch_down(2, look.x, look.y);
  rig.frame();

  // Both move in one frame: each writes its own axes.
  rig.input().touch_move(1, centre.x + 100 * TouchRig::kScale, centre.y);
  rig.input().touch_move(2, look.x - 20, look.y);
  rig.frame();
  EXPECT_NEAR(rig.input().axis("Horizontal"), 1, 1e-4f);
  EXPECT_NEAR(mouse_x(rig), -20 * kTurnPerPixel, 1e-4f);

  // Only the joystick's finger moves: no turn.
  rig.move(1, {centre.x, centre.y - 100 * TouchRig::kScale});
  EXPECT_NEAR(rig.input().axis("Vertical"), 1, 1e-4f);
  EXPECT_EQ(mouse_x(rig), 0.0f);
  EXPECT_EQ(mouse_y(rig), 0.0f);

  // The turning finger lifts; the joystick holds on.
  rig.up(2, {look.x - 50, look.y});
  rig.move(2, {look.x - 90, look.y});  // a lifted finger's stray move
  EXPECT_EQ(mouse_x(rig), 0.0f);
  EXPECT_NEAR(rig.input().axis("Vertical"), 1, 1e-4f);
}

}  // namespace
}  // namespace fd::test

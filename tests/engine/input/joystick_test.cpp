#include "engine/input/joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/canvas_group.h"
#include "tests/engine/input/touch_rig.h"

namespace fd::test {
namespace {

constexpr float kHalfDiagonal = 0.70710678f;

// A fixed joystick of radius 100 (dead zone 0.1) in the bottom-left corner, and its knob.
struct Stick {
  TouchRig rig;
  Joystick& joystick = rig.joystick({100, 600, 300, 300});
  SceneObject& knob = *rig.world->get(joystick.object().children().front());
  Point centre;
  Stick() {
    rig.frame();
    centre = rig.centre_of(joystick.object());
  }
  // A point that many canvas units from the joystick's centre (y down).
  Point at(float ux, float uy) const { return {centre.x + ux * TouchRig::kScale, centre.y + uy * TouchRig::kScale}; }
  float horizontal() { return rig.input().axis("Horizontal"); }
  float vertical() { return rig.input().axis("Vertical"); }
  // The knob's centre from the joystick's, in canvas units.
  Point knob_offset() {
    Point k = rig.centre_of(knob), c = rig.centre_of(joystick.object());
    return {(k.x - c.x) / TouchRig::kScale, (k.y - c.y) / TouchRig::kScale};
  }
};

TEST(Joystick, AxesAreTheKnobsOffsetOverTheRadiusKeptInsideTheUnitCircle) {
  struct Case {
    const char* what;
    float ux, uy;          // finger, canvas units from the centre, y down
    float h, v;            // axes
    float knob_x, knob_y;  // knob, canvas units from the centre
  } cases[] = {
      {"full right", 100, 0, 1, 0, 100, 0},
      {"full up", 0, -100, 0, 1, 0, -100},
      {"far beyond the rim, down-left", -300, 300, -kHalfDiagonal, -kHalfDiagonal, -100 * kHalfDiagonal,
       100 * kHalfDiagonal},
      {"on the rim up and right", 60, -80, 0.6f, 0.8f, 60, -80},
      {"half way left: rises from the dead zone's edge", -50, 0, -(0.5f - 0.1f) / 0.9f, 0, -50, 0},
      {"inside the dead zone", 8, -5, 0, 0, 8, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stick s;
    s.rig.down(1, s.centre);
    EXPECT_EQ(s.horizontal(), 0.0f);
    s.rig.move(1, s.at(c.ux, c.uy));
    // Read right after the frame the finger moved in: the controls write in its input step.
    EXPECT_NEAR(s.horizontal(), c.h, 1e-4f);
    EXPECT_NEAR(s.vertical(), c.v, 1e-4f);
    EXPECT_LE(std::hypot(s.horizontal(), s.vertical()), 1.0f + 1e-5f);
    Point k = s.knob_offset();
    EXPECT_NEAR(k.x, c.knob_x, 0.05f);
    EXPECT_NEAR(k.y, c.knob_y, 0.05f);
  }
}

TEST(Joystick, ReleasingPutsTheKnobBackAndTheAxesToZeroInThatFrame) {
  Stick s;
  s.rig.down(1, s.at(30, 0));
  s.rig.move(1, s.at(200, -200));
  ASSERT_GT(s.horizontal(), 0.5f);
  s.rig.up(1, s.at(200, -200));
  EXPECT_EQ(s.horizontal(), 0.0f);
  EXPECT_EQ(s.vertical(), 0.0f);
  EXPECT_NEAR(s.knob_offset().x, 0, 1e-3f);
  EXPECT_NEAR(s.knob_offset().y, 0, 1e-3f);

  // A new touch grabs it again, with the knob's rest where it was.
  s.rig.down(2, s.at(0, 100));
  EXPECT_NEAR(s.vertical(), -1, 1e-4f);
  EXPECT_NEAR(s.knob_offset().y, 100, 0.05f);
}

TEST(Joystick, ADynamicJoystickMeasuresFromWhereTheTouchBegan) {
  Stick fixed, dynamic;
  dynamic.joystick.dynamic = true;
  for (Stick* s : {&fixed, &dynamic}) {
    s->rig.down(1, s->at(60, 0));
    s->rig.move(1, s->at(60, -100));
  }
  // Fixed: from the centre to (60, -100). Dynamic: straight up from where it began.
  EXPECT_NEAR(fixed.horizontal(), (1 - 0.1f) / 0.9f * 60 / std::hypot(60.0f, 100.0f), 1e-4f);
  EXPECT_NEAR(dynamic.horizontal(), 0, 1e-4f);
  EXPECT_NEAR(dynamic.vertical(), 1, 1e-4f);
  EXPECT_NEAR(dynamic.knob_offset().x, 60, 0.05f);
  EXPECT_NEAR(dynamic.knob_offset().y, -100, 0.05f);
  dynamic.rig.up(1, dynamic.at(60, -100));
  EXPECT_NEAR(dynamic.knob_offset().x, 0, 1e-3f);
}

TEST(Joystick, AHiddenJoystickLetsGoOfItsAxesAndOfTheFingerForGood) {
  struct Case {
    const char* what;
    std::function<void(Stick&, bool)> hide;  // hide (true) or show again (false)
  } cases[] = {
      {"its object made inactive", [](Stick& s, bool h) { s.joystick.object().set_active(!h); }},
      {"the component disabled", [](Stick& s, bool h) { s.joystick.set_enabled(!h); }},
      {"its canvas disabled", [](Stick& s, bool h) { s.rig.canvas->get<Canvas>()->set_enabled(!h); }},
      {"a canvas group forbids interaction",
       [](Stick& s, bool h) {
         auto* g = s.rig.canvas->get<CanvasGroup>();
         (g ? *g : s.rig.canvas->add<CanvasGroup>()).interactable = !h;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stick s;
    s.rig.input().set_axis("Horizontal", -0.5f);  // the console holds it too
    s.rig.down(1, s.centre);
    s.rig.move(1, s.at(100, 0));
    ASSERT_NEAR(s.horizontal(), 1, 1e-4f);

    c.hide(s, true);
    s.rig.move(1, s.at(100, -20));
    EXPECT_EQ(s.horizontal(), -0.5f) << "the joystick's push is gone, the console's stays";
    EXPECT_EQ(s.vertical(), 0.0f);

    // Shown again while the same finger is still down: it stays let go.
    c.hide(s, false);
    s.rig.move(1, s.at(100, 0));
    EXPECT_EQ(s.horizontal(), -0.5f);
    EXPECT_NEAR(s.knob_offset().x, 0, 1e-3f);
    s.rig.up(1, s.at(100, 0));

    s.rig.down(2, s.at(0, -100));
    EXPECT_NEAR(s.vertical(), 1, 1e-4f) << "a new touch works again";
  }
}

TEST(Joystick, AZoneWithoutAPictureTakesTouchesBeforeTheLookAreaUnderIt) {
  // A common layout: the left half of the screen is an invisible dynamic joystick, the whole screen
  // turns the camera. Touches in the left half must move, not turn.
  TouchRig rig;
  rig.look_area();
  SceneObject& zone = rig.element("Zone", {0, 0, 960, 1080});
  Joystick& stick = zone.add<Joystick>();
  stick.dynamic = true;
  rig.down(1, {200, 200});
  rig.move(1, {200 + 100 * TouchRig::kScale, 200});
  EXPECT_NEAR(rig.input().axis("Horizontal"), 1, 1e-4f);
  EXPECT_EQ(rig.input().axis("Mouse X"), 0.0f);
  rig.down(2, {1000, 200});  // the right half turns
  rig.move(2, {1010, 200});
  EXPECT_GT(rig.input().axis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace fd::test

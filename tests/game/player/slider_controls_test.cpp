// The slider layout's controls: the walking slider and the W and S keys on the animation bools,
// the run toggle, the turning slider; and the object turned by the camera-turning axis.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/player/move_mouse.h"
#include "game/player/player_control.h"
#include "game/player/player_rotate.h"
#include "tests/game/player/walking_world.h"

namespace fd::walking_test {
namespace {

// GameManager::Run is static and outlives each test's world, so it is cleared both before and
// after; a toggle left on would change which bool W sets and how fast the next test's member is
// animated.
class SliderControls : public WalkingWorld {
 protected:
  SliderControls() { GameManager::Run = false; }
  ~SliderControls() override { GameManager::Run = false; }

  // A slider widget at `value` carrying the control T, for `member` when given.
  template <class T>
  T& slider(SceneObject* member, float value) {
    // With a null member the control's CurrentPlayer stays as it was built, for a test that
    // creates the member later and fills in the id itself.
    SceneObject& o = world->create_object(std::string("Slider"));
    o.add<Slider>().value = value;
    T& t = o.add<T>();
    if (member) t.CurrentPlayer = member->id();
    return t;
  }
  bool is(SceneObject& m, const char* param) { return animator(m).get_bool(param); }
};

// The slider's position and the run toggle go in; the two bools and the animator's speed are what
// must come out.
struct SliderCase {
  const char* name;
  float value;
  bool run_toggle;
  bool walk, back;
  float speed;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of the
// struct's raw bytes.
[[maybe_unused]] void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class WalkingSlider : public SliderControls, public ::testing::WithParamInterface<SliderCase> {};

// The member's own walking animation clears "walk" every frame (the stick is centred): the slider,
// in the late step, wins although it comes first in the ordinary step.
TEST_P(WalkingSlider, SetsTheBoolsOverTheWalkingAnimation) {
  const SliderCase& c = GetParam();
  floor();
  PlayerControl& control = slider<PlayerControl>(nullptr, c.value);
  SceneObject& m = member({0, 0, 0});
  control.CurrentPlayer = m.id();
  GameManager::Run = c.run_toggle;
  frames(5);
  EXPECT_EQ(is(m, "walk"), c.walk);
  EXPECT_EQ(is(m, "back"), c.back);
  // The run toggle never sets "run" through the slider: it keeps "walk" and raises the animator's
  // speed to 1.6.
  EXPECT_FALSE(is(m, "run"));
  EXPECT_FLOAT_EQ(animator(m).speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Values, WalkingSlider,
                         ::testing::Values(SliderCase{"LowerHalfWalksBack", 0.2f, false, false, true, 1},
                                           SliderCase{"UpperHalfWalks", 0.8f, false, true, false, 1},
                                           SliderCase{"UpperHalfWithTheRunToggle", 0.8f, true, true, false, 1.6f},
                                           SliderCase{"CentreLeavesThem", 0.5f, false, false, false, 1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SliderControls, TheKeysSetTheBoolsOnTheirPressAndClearThemOnTheirRelease) {
  floor();
  SceneObject& m = member({0, 0, 0});
  // The slider rests at its centre, where it leaves the bools alone, so only the keys act here.
  PlayerControl& control = slider<PlayerControl>(&m, 0.5f);
  frames(2);
  input().set_key("S", true);
  frames(1);
  EXPECT_TRUE(is(m, "back"));
  frames(10);
  EXPECT_TRUE(is(m, "back"));  // held: stays
  input().set_key("S", false);
  frames(1);
  EXPECT_FALSE(is(m, "back"));

  // RunFast flips the toggle, so the second call below turns it off again. While it is on, W sets
  // "run" in place of "walk".
  control.RunFast();
  EXPECT_TRUE(GameManager::Run);
  input().set_key("W", true);
  frames(1);
  EXPECT_TRUE(is(m, "run"));
  EXPECT_FALSE(is(m, "walk"));
  input().set_key("W", false);
  frames(1);
  EXPECT_FALSE(is(m, "run"));
  EXPECT_FALSE(is(m, "walk"));
  EXPECT_FALSE(is(m, "back"));
  control.RunFast();
  EXPECT_FALSE(GameManager::Run);
}

TEST_F(SliderControls, TheTurningSliderTurnsFiftyDegreesASecondAndItsReleaseCentresIt) {
  SceneObject& m = world->create_object("Turned");
  PlayerRotate& rotate = slider<PlayerRotate>(&m, 0);
  Slider& widget = *rotate.object().get<Slider>();
  // At 0 the slider turns by -50 degrees a second, at 1 by +50. One second gives -50, and two
  // seconds the other way add 100, ending at 50.
  seconds(1);
  EXPECT_NEAR(m.heading(), -50, 1);
  widget.value = 1;
  seconds(2);
  EXPECT_NEAR(m.heading(), 50, 1);
  // Centring the widget is what stops the turn: the heading is still 50 a second later.
  rotate.abc();
  EXPECT_FLOAT_EQ(widget.value, 0.5f);
  seconds(1);
  EXPECT_NEAR(m.heading(), 50, 1);
}

TEST_F(SliderControls, MoveMouseTurnsWithTheTurningAxisAndIsHeldOnTheGround) {
  floor();
  world->begin_construction();
  SceneObject& o = world->create_object("Turner");
  // Starts a metre up, so ending within a skin's width of the floor shows that it was brought down
  // while turning.
  o.set_position({0, 1, 0});
  auto& capsule = o.add<CharacterMover>();
  capsule.center = {0, 1, 0};
  MoveMouse& turner = o.add<MoveMouse>();
  world->end_construction();
  input().set_axis("Mouse X", 1);
  seconds(1);
  // An axis held at 1 adds 2 degrees a frame, 120 over the second's 60 frames.
  EXPECT_NEAR(turner.yaw, 2 * 60, 0.01f);
  EXPECT_NEAR(o.heading(), 120, 0.01f);
  EXPECT_TRUE(capsule.grounded);
  EXPECT_NEAR(o.position().y, kSkin, 0.01f);
}

}  // namespace
}  // namespace fd::walking_test

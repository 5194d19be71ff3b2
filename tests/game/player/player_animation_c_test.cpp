// The walking animation: the controller's bools and playback speed, the clips of clip mode, the
// chase level's run state and the pause.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/player/walking_world.h"

namespace fd::walking_test {
namespace {

// Sets the stick and the sprint flag and checks what the walking animation makes of them: the walk
// and run bools with the playback speed in controller mode, the clip being played in clip mode. A
// test builds a floor and a member, sets the input and runs some frames before it reads the
// result. Where a sprint is needed the flag is written directly, which skips the button press and
// leaves the stick as the thing that keeps it going.
constexpr float kFirstFrameSpeed = 1.25f;  // runMaxAnimationSpeed: what "speed unchanged" keeps

class WalkingAnimation : public WalkingWorld {};

struct ControllerCase {
  const char* name;
  int level;
  float vertical;
  bool sprinting;
  bool walk, run;
  float speed;
};
// GoogleTest finds PrintTo through the argument's namespace and prints the case name instead of
// the struct's bytes. The attribute prevents an unused-function warning, as the function is local
// to this source file.
[[maybe_unused]] void PrintTo(const ControllerCase& c, std::ostream* os) { *os << c.name; }

class ControllerMode : public WalkingWorld, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerMode, TheStickAndTheSprintChooseTheBoolsAndThePlaybackSpeed) {
  const ControllerCase& c = GetParam();
  level(c.level);
  floor();
  SceneObject& m = member({0, 0, 0});
  // 1.25 differs from the 1 expected for walking and the 1.5 expected for sprinting, so reading
  // 1.25 afterwards shows that the speed was left alone.
  animation(m).runMaxAnimationSpeed = kFirstFrameSpeed;
  sprint(m).sprint = c.sprinting;  // a sprint under way (the stick stays beyond its stop value)
  input().set_axis("Vertical", c.vertical);
  frames(10);
  EXPECT_EQ(animator(m).get_bool("walk"), c.walk);
  EXPECT_EQ(animator(m).get_bool("run"), c.run);
  EXPECT_FLOAT_EQ(animator(m).speed, c.speed);
}

// A sprint sets run in level 7 alone among these cases; in levels 3 and 0 it stays on walk, played
// at 1.5. A stick at -0.5 counts as walking too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerMode,
    ::testing::Values(ControllerCase{"Standing", 3, 0, false, false, false, kFirstFrameSpeed},
                      ControllerCase{"WalkingSlowly", 3, 0.5f, false, true, false, 1},
                      ControllerCase{"FullyForwardWithoutSprint", 3, 1, false, true, false, 1},
                      ControllerCase{"WalkingBackwards", 3, -0.5f, false, true, false, 1},
                      ControllerCase{"SprintingInAnOrdinaryLevel", 3, 1, true, true, false, 1.5f},
                      ControllerCase{"SprintingInTheFirstLevel", 0, 1, true, true, false, 1.5f},
                      ControllerCase{"SprintingInTheChase", 7, 1, true, false, true, kFirstFrameSpeed}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(WalkingAnimation, InTheAirNeitherWalkNorRunIsSet) {
  // In the chase level a sprint sets run, so there is a bool to be cleared on take-off and set
  // again on landing.
  level(7);
  floor();
  SceneObject& m = member({0, 0, 0});
  sprint(m).sprint = true;
  input().set_axis("Vertical", 1);
  frames(5);
  ASSERT_TRUE(animator(m).get_bool("run"));
  input().set_button("Jump", true);
  ASSERT_TRUE(until([&] { return !mover(m).grounded; }));
  // A held button would start another hop on landing, and run would be cleared again.
  input().set_button("Jump", false);
  frames(1);
  EXPECT_FALSE(animator(m).get_bool("run"));
  EXPECT_FALSE(animator(m).get_bool("walk"));
  ASSERT_TRUE(until([&] { return mover(m).grounded; }));
  frames(1);
  EXPECT_TRUE(animator(m).get_bool("run"));
}

TEST_F(WalkingAnimation, WhileTheGameIsPausedTheBoolsKeepTheirLastValues) {
  floor();
  SceneObject& m = member({0, 0, 0});
  input().set_axis("Vertical", 0.5f);
  frames(5);
  ASSERT_TRUE(animator(m).get_bool("walk"));
  world->set_time_scale(0);
  // The stick returns to zero while time stands still. Walk would drop within the 30 frames if the
  // pause were ignored; it has to drop in the first frame after it.
  input().set_axis("Vertical", 0);
  frames(30);
  EXPECT_TRUE(animator(m).get_bool("walk"));
  world->set_time_scale(1);
  frames(1);
  EXPECT_FALSE(animator(m).get_bool("walk"));
}

struct ClipCase {
  const char* name;
  float vertical;
  bool sprinting;
  const char* clip;
};
[[maybe_unused]] void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipMode : public WalkingWorld, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipMode, TheStickCrossFadesIdleWalkOrRun) {
  const ClipCase& c = GetParam();
  floor();
  SceneObject& m = member({0, 0, 0}, 0, true);
  // The run clip must get this speed in every case, even while idle or walk is playing, so the
  // last check has no condition.
  animation(m).runMaxAnimationSpeed = 1.4f;
  sprint(m).sprint = c.sprinting;
  input().set_axis("Vertical", c.vertical);
  frames(20);
  EXPECT_EQ(clips(m).clip.name, c.clip);
  EXPECT_FLOAT_EQ(clips(m).blend_weight(), 1);  // settled on it, not restarted every frame
  EXPECT_FLOAT_EQ(clips(m).speed_of("run"), 1.4f);
}

// A stick at -0.5 plays idle here, although it sets walk in controller mode. Fully forward stays
// on walk until the sprint flag is set as well.
INSTANTIATE_TEST_SUITE_P(Cases, ClipMode,
                         ::testing::Values(ClipCase{"Standing", 0, false, "idle"},
                                           ClipCase{"WalkingSlowly", 0.5f, false, "walk"},
                                           ClipCase{"WalkingBackwardsShowsIdle", -0.5f, false, "idle"},
                                           ClipCase{"FullyForwardWithoutSprint", 1, false, "walk"},
                                           ClipCase{"Sprinting", 1, true, "run"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace fd::walking_test

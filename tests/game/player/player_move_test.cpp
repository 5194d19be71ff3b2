// Walking, jumping, falling and sprinting of a member on the character mover.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/game/player/walking_world.h"

namespace fd::walking_test {
namespace {

// Moves a member through simulated frames and compares speed, direction and height with values
// worked out from 6 m/s walking, 12 m/s sprinting, an 8 m/s jump and gravity of 20 m/s². The input
// state is set, frames(), seconds() or until() advance the world, and the outcome is read from the
// mover, the walking part and the sprint part. Tests that jump or measure a walk run a few frames
// first, so that the member is standing on the floor when the input arrives.
class Walking : public WalkingWorld {};

struct AxesCase {
  const char* name;
  // The heading is in degrees: 0 faces +z and 90 faces +x, so a push to the right at 90 moves the
  // member towards -z.
  float horizontal, vertical, heading;
  Vec3 direction;  // expected, world axes
};
[[maybe_unused]] void PrintTo(const AxesCase& c, std::ostream* os) { *os << c.name; }

class WalkingAxes : public WalkingWorld, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(WalkingAxes, TheStickMovesTheMemberInItsOwnFrameAtItsSpeed) {
  const AxesCase& c = GetParam();
  floor();
  SceneObject& m = member({0, 0, 0}, c.heading);
  frames(5);
  input().set_axis("Horizontal", c.horizontal);
  input().set_axis("Vertical", c.vertical);
  // The first second lets the movement become steady. Only the next one is measured, and at 6 m/s
  // it covers 6 m along the expected direction.
  seconds(1);
  const Vec3 start = m.position();
  seconds(1);
  const Vec3 moved = m.position() - start;
  EXPECT_NEAR(moved.x, 6 * c.direction.x, 0.05f);
  EXPECT_NEAR(moved.z, 6 * c.direction.z, 0.05f);
  EXPECT_NEAR(m.position().y, kSkin, 0.01f);  // on the floor all along
  EXPECT_NEAR(m.heading(), c.heading, 0.01f);  // turning is the camera's
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkingAxes,
                         ::testing::Values(AxesCase{"ForwardFacingEast", 0, 1, 90, {1, 0, 0}},
                                           AxesCase{"RightFacingEast", 1, 0, 90, {0, 0, -1}},
                                           AxesCase{"BackFacingNorth", 0, -1, 0, {0, 0, -1}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Walking, HoldingJumpHopsAgainOnEveryLanding) {
  floor();
  SceneObject& m = member({0, 0, 0});
  frames(5);
  input().set_button("Jump", true);
  int take_offs = 0;
  float highest = 0;
  bool was_grounded = true;
  // With 0.8 s per hop, 2.2 s has room for take-offs at about 0, 0.8 and 1.6 s; the fourth would
  // come at about 2.4 s.
  for (int i = 0; i < int(2.2f / kFrame); ++i) {
    frames(1);
    // Compares two frames in a row, so a landing is seen only if the mover is grounded for at
    // least one whole frame before the next hop.
    if (was_grounded && !mover(m).grounded) ++take_offs;
    was_grounded = mover(m).grounded;
    highest = std::max(highest, m.position().y);
  }
  // 8 m/s against 20 m/s²: 0.8 s in the air and 1.6 m up, then straight off again.
  EXPECT_EQ(take_offs, 3);
  EXPECT_NEAR(highest, 1.6f, 0.1f);
  input().set_button("Jump", false);
  EXPECT_TRUE(until([&] { return mover(m).grounded; }));
  frames(60);
  EXPECT_TRUE(mover(m).grounded);
  EXPECT_NEAR(m.position().y, kSkin, 0.01f);
}

TEST_F(Walking, OffALedgeItKeepsItsSpeedFallsUnderGravityAndCannotSteerUntilItLands) {
  floor({0, -3, 0});
  // A width of 10 centred on x = -5 reaches from -10 to 0, which leaves the member a walk of 2 m
  // from x = -2 to the edge.
  box("Platform", {-5, 0, 0}, {10, 1, 6});  // ends at x = 0
  SceneObject& m = member({-2, 0, 0}, 90);   // facing +x, towards the edge
  frames(5);
  input().set_axis("Vertical", 1);
  ASSERT_TRUE(until([&] { return !mover(m).grounded; }));
  input().set_axis("Vertical", 0);  // the stick let go and pushed right: no effect in the air
  input().set_axis("Horizontal", 1);
  float last_fall = walk(m).move_direction().y;
  int airborne = 0;
  // The limit of 120 frames ends the loop even if the member never lands.
  while (!mover(m).grounded && airborne < 120) {
    frames(1);
    ++airborne;
    // Landing changes the velocity and gives the stick its effect back, so the checks below hold
    // only for frames that end in the air.
    if (mover(m).grounded) break;
    EXPECT_NEAR(mover(m).velocity.x, 6, 0.01f) << "frame " << airborne;
    EXPECT_NEAR(mover(m).velocity.z, 0, 0.01f) << "frame " << airborne;
    // Gravity takes 20 * kFrame off the vertical speed in each frame. Comparing with the frame
    // before makes the check independent of the speed the member had when it left the edge.
    EXPECT_NEAR(walk(m).move_direction().y, last_fall - 20 * kFrame, 1e-3f);
    last_fall = walk(m).move_direction().y;
  }
  // About 3 m of fall at 20 m/s²: some 0.55 s.
  EXPECT_NEAR(airborne * kFrame, 0.55f, 0.08f);
  EXPECT_NEAR(m.position().y, -3 + kSkin, 0.02f);
  seconds(0.5f);  // landed: the stick steers again (right of +x is -z)
  EXPECT_NEAR(mover(m).velocity.x, 0, 0.01f);
  EXPECT_NEAR(mover(m).velocity.z, -6, 0.01f);
}

struct StopCase {
  const char* name;
  // Makes one change to the input, which has to end a running sprint by itself.
  std::function<void(InputState&)> stop;
};
[[maybe_unused]] void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SprintStops : public WalkingWorld, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SprintStops, ASprintRunsAtSprintSpeedAndEndsInTheFrameOfItsStopCondition) {
  floor();
  SceneObject& m = member({0, 0, 0});
  // Held in all cases, so that LeftShiftReleased has a key to let go and the other cases differ in
  // their own condition alone.
  input().set_key("LeftShift", true);
  input().set_axis("Vertical", 1);
  frames(5);
  input().set_button("Sprint", true);
  frames(1);
  EXPECT_TRUE(sprint(m).sprint);
  EXPECT_FLOAT_EQ(walk(m).speed, 6);  // the speed follows in the next frame
  frames(1);
  EXPECT_FLOAT_EQ(walk(m).speed, 12);
  seconds(1);
  EXPECT_NEAR(mover(m).velocity.z, 12, 0.01f);

  GetParam().stop(input());
  // The start takes one frame more to reach the speed, but the stop must not lag: the flag and the
  // speed of 6 are checked after the same single frame.
  frames(1);
  EXPECT_FALSE(sprint(m).sprint);
  EXPECT_FLOAT_EQ(walk(m).speed, 6);
  // In three of the four cases the Sprint button is still down. The further frames show that
  // holding it does not start a new sprint.
  frames(30);
  EXPECT_FALSE(sprint(m).sprint);
  EXPECT_FLOAT_EQ(walk(m).speed, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, SprintStops,
    ::testing::Values(StopCase{"SprintReleased", [](InputState& in) { in.set_button("Sprint", false); }},
                      StopCase{"StickEasedBack", [](InputState& in) { in.set_axis("Vertical", 0.01f); }},
                      StopCase{"Fire1Pressed", [](InputState& in) { in.set_button("Fire1", true); }},
                      StopCase{"LeftShiftReleased", [](InputState& in) { in.set_key("LeftShift", false); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Walking, NoSprintStartsInTheAirOrWithTheStickShortOfFullyForward) {
  floor();
  SceneObject& m = member({0, 0, 0});
  frames(5);
  // The button is pressed on the ground here, so the stick at 0.85 is the one thing that stands in
  // the way of a sprint.
  input().set_axis("Vertical", 0.85f);
  input().set_button("Sprint", true);
  frames(2);
  EXPECT_FALSE(sprint(m).sprint);

  // Letting go first makes the later set_button a new press, this time in the air.
  input().set_button("Sprint", false);
  input().set_axis("Vertical", 1);
  input().set_button("Jump", true);
  ASSERT_TRUE(until([&] { return !mover(m).grounded; }));
  input().set_button("Jump", false);
  input().set_button("Sprint", true);  // pressed in the air
  frames(1);
  EXPECT_FALSE(sprint(m).sprint);
  ASSERT_TRUE(until([&] { return mover(m).grounded; }));
  frames(10);  // held on landing is no press
  EXPECT_FALSE(sprint(m).sprint);
  EXPECT_FLOAT_EQ(walk(m).speed, 6);
}

TEST_F(Walking, AMemberWithoutACharacterMoverSaysSoOnceAndStaysPut) {
  Problems& problems = world->problems();
  // This report is expected, so it gets an empty sink, and the test reads the text from lines()
  // instead.
  problems.set_sink({});
  SceneObject& m = world->create_object("Stray");
  m.add<PlayerMove>();
  input().set_axis("Vertical", 1);
  seconds(1);  // every update finds no mover
  // Comparing the whole list also fails when the report is repeated or when another problem joins
  // it.
  EXPECT_EQ(problems.lines(), std::vector<std::string>{"/Stray: PlayerMove: no CharacterMover on the object"});
  EXPECT_EQ(m.position(), Vec3::zero());
}

}  // namespace
}  // namespace fd::walking_test

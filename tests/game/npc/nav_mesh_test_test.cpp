// The walker: arrival, KeepGoing, the dog, following a target, and how the walk looks.
#include "game/npc/nav_mesh_test.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

class Walker : public NpcWorld {
 protected:
  // Places the walker's agent on the mesh (enabled, nowhere to go) so that its height is the mesh's,
  // then puts `target` exactly `offset` metres from it along x and enables the walker.
  void start_at_offset(NavMeshTest& w, SceneObject& target, float offset) {
    // The walker must still be off at this point, so callers make it with enabled = false;
    // otherwise it would set off for the target's old spot while the agent settles.
    agent_of(w).set_enabled(true);
    frames(2);
    // Starting from the settled position gives the target the same height, so the offset along x
    // is the whole distance.
    target.set_position(w.object().position() + Vec3{offset, 0, 0});
    // The arrival radius is the very distance the walker will measure, to the last bit.
    if (offset == w.StoppingDistance) w.StoppingDistance = distance(w.object().position(), target.position());
    w.set_enabled(true);
    frames(1);
  }
};

TEST_F(Walker, ATargetAtOrWithinTheStoppingDistanceInTheFirstFrameIsArrivalAndSwitchesBothOff) {
  struct Case {
    float offset;
    bool arrived;
  };
  // Arrival includes the stopping distance itself: 0.5 counts and 0.51 does not. At 0 the walker
  // already stands on its target.
  for (Case c : {Case{0.5f, true}, Case{0.2f, true}, Case{0.0f, true}, Case{0.51f, false}}) {
    SCOPED_TRACE(c.offset);
    SceneObject& target = point("Target", {});
    NavMeshTest& w = walker({-5, 0, -5}, &target, false, 0.5f);
    start_at_offset(w, target, c.offset);
    EXPECT_NEAR(w.distance, c.offset, 1e-5f);
    // The exact comparison works because start_at_offset replaced StoppingDistance with the
    // measured distance in this case; the other offsets keep the plain 0.5.
    if (c.offset == 0.5f) {
      EXPECT_EQ(w.distance, w.StoppingDistance) << "exactly at the stopping distance";
    }
    EXPECT_EQ(walking(w), !c.arrived);
    EXPECT_EQ(w.enabled(), !c.arrived);
    EXPECT_EQ(agent_of(w).enabled(), !c.arrived);
    // Each case puts its walker on the same spot, so the last one is removed before the next
    // settles there.
    world->destroy(w.object().id());
    world->destroy(target.id());
    frames(1);
  }
}

TEST_F(Walker, WalksToItsTargetAtThePaceOfItsClipThenStandsIdleAndSwitchesOff) {
  SceneObject& target = point("Target", {0, 0, 8});
  NavMeshTest& w = walker({0, 0, -8}, &target);
  seconds(3);
  ASSERT_TRUE(walking(w));
  EXPECT_EQ(anim_of(w).state, "Walk");
  // The clip plays as fast as the character goes: 1.5 m/s of agent is playback 1 of a 1.5 m/s clip.
  const Vec3 v = agent_of(w).velocity();
  EXPECT_NEAR(anim_of(w).speed, std::hypot(v.x, v.z) / kWalkPace, 0.05f);
  // Without this, an agent standing still with playback at 0 would also pass the comparison above.
  EXPECT_GT(anim_of(w).speed, 0.8f);

  // seconds_until gives -1 when its limit runs out, so a positive result means it happened. The
  // walk is 15.5 m up to the stopping distance, a little over 10 s at 1.5 m/s, well inside the 30
  // s limit.
  EXPECT_GT(seconds_until([&] { return !w.enabled(); }), 0) << "never arrived";
  EXPECT_LE(distance(w.object().position(), target.position()), 0.5f + 1e-4f);
  EXPECT_FALSE(walking(w));
  EXPECT_FALSE(agent_of(w).enabled());
  EXPECT_FLOAT_EQ(anim_of(w).speed, 1) << "playback goes back to normal on arrival";
  // Half a second, which outlasts the controller's 0.2 s fade from Walk to Idle.
  frames(30);
  EXPECT_EQ(anim_of(w).state, "Idle");
}

TEST_F(Walker, WithKeepGoingItWaitsAtTheTargetAndWalksAgainOnceTheTargetMovesAway) {
  SceneObject& target = point("Target", {-4, 0, 0});
  NavMeshTest& w = walker({-8, 0, 0}, &target);
  w.KeepGoing = true;
  // The distance reads 0 until the walker has measured it, and "walk" is also false before it sets
  // off, so the first half of the condition keeps that from passing as an arrival.
  ASSERT_GT(seconds_until([&] { return w.distance > 0 && !walking(w); }), 0);
  frames(30);
  EXPECT_TRUE(w.enabled());
  EXPECT_TRUE(agent_of(w).enabled());
  EXPECT_FALSE(walking(w));

  target.set_position({-4, 0, 6});
  frames(1);
  EXPECT_TRUE(walking(w)) << "walks again in the first frame the target is farther than StoppingDistance";
  EXPECT_LT(distance(agent_of(w).destination, target.position()), 0.06f) << "the agent follows the moved target";
  EXPECT_GT(seconds_until([&] { return !walking(w); }), 0);
  EXPECT_LE(w.distance, w.StoppingDistance);
  EXPECT_TRUE(w.enabled());
}

TEST_F(Walker, TheDogNeverTouchesWalkAndNeverSwitchesOff) {
  SceneObject& target = point("Target", {-2, 0, 0});
  NavMeshTest& w = walker({-6, 0, 0}, &target);
  w.dog = true;
  // Set to true because an ordinary walker clears it on arrival. The dog covers its 4 m in about 3
  // s, so after 8 s a cleared flag would show.
  anim_of(w).set_bool("walk", true);  // whatever it was, the walker leaves it
  seconds(8);
  EXPECT_LT(distance(w.object().position(), target.position()), 1.0f) << "the dog reached its place";
  EXPECT_TRUE(w.enabled());
  EXPECT_TRUE(agent_of(w).enabled());
  EXPECT_TRUE(walking(w));
  EXPECT_FLOAT_EQ(w.distance, 0) << "no distance test for the dog";
  target.set_position({-2, 0, 5});
  frames(1);
  EXPECT_LT(distance(agent_of(w).destination, target.position()), 0.06f);
}

TEST_F(Walker, ATargetOutOfReachStopsItWhereTheMeshEndsInsteadOfWalkingOnTheSpot) {
  SceneObject& island = point("OnTheIsland", {40, 0, 0});
  NavMeshTest& w = walker({10, 0, 10}, &island);
  EXPECT_GT(seconds_until([&] { return !w.enabled(); }, 40), 0) << "still walking on the spot";
  EXPECT_FALSE(walking(w));
  // The floor ends at x 20 and the target is at x 40, so about 20 m are left. This tells a stop at
  // the mesh's edge from a real arrival, which would leave at most 0.5 m.
  EXPECT_GT(w.distance, 15.0f);
  EXPECT_TRUE(world->problems().contains("cannot reach Destination '/OnTheIsland'"));
}

TEST_F(Walker, WalkersSetOffTogetherAreNotInStep) {
  // The two starts mirror each other about x 0, so both walks have the same length and pace, and a
  // difference in step has to come from the walkers themselves.
  SceneObject& target = point("Target", {0, 0, 10});
  NavMeshTest& a = walker({-3, 0, -10}, &target);
  NavMeshTest& b = walker({3, 0, -10}, &target);
  seconds(1);
  ASSERT_EQ(anim_of(a).state, "Walk");
  ASSERT_EQ(anim_of(b).state, "Walk");
  float gap = std::fabs(anim_of(a).state_time() - anim_of(b).state_time());
  // Cycle points wrap at 1, so the shorter way round counts: 0.95 and 0.05 are 0.9 apart as
  // numbers but only 0.1 apart in the cycle.
  EXPECT_GT(std::min(gap, 1 - gap), 0.1f) << "cycle points " << anim_of(a).state_time() << " and " << anim_of(b).state_time();
}

TEST_F(Walker, AnEmptyDestinationIsReportedAndTheWalkerStandsStill) {
  // The walker is enabled with no target, so it meets the empty Destination in its first frame; it
  // must report that and leave "walk" off.
  NavMeshTest& w = walker({0, 0, -8}, nullptr);
  frames(5);
  EXPECT_FALSE(walking(w));
  EXPECT_TRUE(world->problems().contains("Destination is empty"));
}

}  // namespace
}  // namespace fd::npc_test

// Hand-overs: AssignDestinations (teachers), NextDestination (redirects) and TakePosition (placing).
#include "game/npc/assign_destinations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/npc/next_destination.h"
#include "game/npc/take_position.h"
#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

using HandOver = NpcWorld;

// The entry itself sets Destination, with no frame in between, and a delayed StartWalk later
// switches on the person's walker and agent. Both start off here, so their enabled flags show when
// the wait has run out.
TEST_F(HandOver, ATeacherEnteringSendsThePersonOnTwoSecondsLaterOncePerEntry) {
  SceneObject& desk = point("Desk", {5, 0, 5});
  NavMeshTest& person = walker({-5, 0, -5}, nullptr, false);
  auto& volume = point("Gate", {}).add<AssignDestinations>();
  volume.Person = person.object().id();
  volume.NextDestination = desk.id();
  SceneObject& teacher = point("Teacher", {});
  teacher.set_tag("Teachers");
  SceneObject& pupil = point("Pupil", {});
  pupil.set_tag("OtherPlayers");

  enter(volume, pupil);
  EXPECT_TRUE(person.Destination.is_null()) << "only teachers count";
  enter(volume, teacher);
  EXPECT_EQ(person.Destination, desk.id());
  // The second entry falls inside the first one's wait, at 1 s. The steps of 60, 57 and 6 frames
  // then put the checks at 1.95 s and 2.05 s, either side of the first entry's 2 s, while the
  // second is not due before 3 s.
  seconds(1);
  enter(volume, teacher);
  seconds(0.95f);
  EXPECT_FALSE(person.enabled());
  seconds(0.1f);
  EXPECT_TRUE(person.enabled());
  EXPECT_TRUE(agent_of(person).enabled());
  // One such log line at 2.05 s and two at 3.05 s show that a new entry neither restarts nor
  // swallows a wait already running.
  EXPECT_EQ(std::count(world->log().lines().begin(), world->log().lines().end(), "idr b a na"), 1);
  seconds(1);
  EXPECT_EQ(std::count(world->log().lines().begin(), world->log().lines().end(), "idr b a na"), 2) << "the second entry's own StartWalk";
}

TEST_F(HandOver, ARedirectHoldsForAnAgentWithoutAWalkerAndIsUndoneByAnEnabledWalker) {
  SceneObject& home = point("Home", {-5, 0, 8});
  SceneObject& next = point("Next", {6, 0, -8});
  auto& volume = point("Redirect", {0, 0, -2}).add<NextDestination>();
  volume.Next = next.id();
  NavMeshTest& walking = walker({-5, 0, -8}, &home);
  NavMeshTest& loose = walker({5, 0, 8}, nullptr);
  loose.set_enabled(false);  // its agent walks, its walker is off
  for (NavMeshTest* w : {&walking, &loose}) w->object().set_tag("OtherPlayers");
  // The redirect checks its target without waiting for a body, so these frames come before any
  // entry. Next is about 8.5 m away on the same floor and must raise no problem.
  frames(2);
  EXPECT_TRUE(world->problems().lines().empty()) << world->problems().lines().front();

  enter(volume, walking.object());
  enter(volume, loose.object());
  EXPECT_EQ(agent_of(walking).destination, next.position());
  EXPECT_EQ(agent_of(loose).destination, next.position());
  // The redirect changed the agent's destination but not the walker's own Destination, so a single
  // frame of an enabled walker is enough to overwrite it.
  frames(1);
  EXPECT_EQ(agent_of(walking).destination, home.position()) << "the walker sends its agent back at once";
  EXPECT_EQ(walking.Destination, home.id());
  EXPECT_GT(seconds_until([&] { return distance(loose.object().position(), next.position()) < 0.5f; }), 0);

  NavMeshTest& stranger = walker({0, 0, 0}, nullptr, false);
  enter(volume, stranger.object());  // untagged: left alone
  EXPECT_NE(agent_of(stranger).destination, next.position());
}

TEST_F(HandOver, ARedirectTargetTooNearOrOutOfReachIsReported) {
  struct Case {
    Vec3 next;
    const char* problem;
  };
  // No body enters here. The first target is 3 m away, under the 4 m limit; the second is on the
  // island at x 40, while the floor ends at x 20.
  for (Case c : {Case{{0, 0, 3}, "within 4 m"}, Case{{40, 0, 0}, "cannot be reached"}}) {
    auto& volume = point("Redirect", {}).add<NextDestination>();
    volume.Next = point("Next", c.next).id();
    frames(1);
    EXPECT_TRUE(world->problems().contains(c.problem)) << c.problem;
  }
}

TEST_F(HandOver, TakePositionPlacesItsObjectStartsItWalkingAndRemovesItself) {
  SceneObject& target = point("Target", {5, 0, 5});
  for (bool mesh_on : {true, false}) {
    SCOPED_TRACE(mesh_on);
    NavMeshTest& w = walker({-15, 0, -15}, nullptr, false);
    w.object().set_active(false);
    SceneObject& mark = point("Mark", {-3, 0, -4});
    mark.set_rotation(Quat::from_heading(45));
    auto& take = mark.add<TakePosition>();
    take.Obj = w.object().id();
    take.meshOn = mesh_on;
    take.Destination = target.id();
    // TakePosition acts and removes itself within this frame, so take must not be used after it;
    // the checks go through the objects instead.
    frames(1);
    EXPECT_TRUE(w.object().active_self());
    EXPECT_NEAR(w.object().heading(), 45, 0.01f);
    EXPECT_EQ(w.enabled(), mesh_on);
    EXPECT_EQ(agent_of(w).enabled(), mesh_on);
    EXPECT_EQ(w.Destination, mesh_on ? target.id() : ObjectId{});
    EXPECT_EQ(mark.get<TakePosition>(), nullptr) << "removed after its one go";
    EXPECT_NE(world->get(mark.id()), nullptr) << "its object stays";
  }
}

}  // namespace
}  // namespace fd::npc_test

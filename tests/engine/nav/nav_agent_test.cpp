#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_obstacle.h"
#include "tests/engine/nav/nav_test_support.h"

namespace fd {
namespace {

using test::kIsland;
using test::kStart;
using test::kTarget;
using test::kWall;

// The wall scene with one agent at kStart.
class NavAgentWalk : public ::testing::Test {
 protected:
  // Runs no frame, so each test starts without a mesh and chooses when the first bake happens. The
  // speed is fixed because the tests reason in frames: 4 m/s is at most about 0.067 m per frame.
  void SetUp() override {
    w.build_wall_scene(true);
    walker = &w.world->create_object("Walker");
    walker->set_position(kStart);
    agent = &walker->add<NavAgent>();
    agent->speed = 4;
  }

  // Runs frames until the agent has no path (or `seconds` pass); fails if a position is inside
  // the wall while it stands. Returns the frames it took.
  int walk(float seconds, bool wall_stands = true) {
    // The cap turns seconds into frames at 60 per second, so walk(20) gives up after 1200. Giving
    // up is not a failure here; callers check has_path() or the final position. The wall check
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    int frames = 0;
    while (agent->has_path() && frames < int(seconds * 60)) {
      w.frames(1);
      ++frames;
      Vec3 p = walker->position();
      EXPECT_FALSE(wall_stands && kWall.contains(p)) << "inside the wall at (" << p.x << ", " << p.z << ") on frame " << frames;
    }
    return frames;
  }

  // Owns the world that walker and agent point into; both are set anew for each test by SetUp.
  test::NavWorld w;
  SceneObject* walker = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(NavAgentWalk, ReachesATargetBehindTheWallWithoutPassingThroughIt) {
  agent->set_destination(kTarget);
  EXPECT_FALSE(w.nav->mesh()) << "the bake waits for the first frame";
  w.frames(1);
  ASSERT_TRUE(w.nav->mesh());
  EXPECT_TRUE(agent->has_path());
  EXPECT_EQ(agent->path_status(), NavStatus::Ok);
  EXPECT_GT(agent->remaining_distance(), distance(kStart, kTarget)) << "the way round is longer than the line";

  int frames = walk(20);
  EXPECT_FALSE(agent->has_path()) << "still walking after " << frames << " frames";
  Vec3 p = walker->position();
  // Arrival is measured on the ground plane only; height has its own, looser check below.
  EXPECT_LT(std::hypot(p.x - kTarget.x, p.z - kTarget.z), 0.3f);
  EXPECT_NEAR(p.y, 0.0f, 0.5f) << "stands on the floor";
  EXPECT_EQ(agent->remaining_distance(), 0.0f);
  // It went round an end of the wall, not over it: at 4 m/s the 10 m line would take 150 frames.
  EXPECT_GT(frames, 150);
}

TEST_F(NavAgentWalk, FacesWhereItWalks) {
  agent->set_destination(kTarget);
  // 90 frames is 1.5 s, at most 6 m of a route longer than 10 m, so the agent is still under way.
  // The speed check must come first: a near-zero velocity has no direction to normalize. A dot
  // product above 0.95 allows about 18 degrees of lag in turning.
  w.frames(90);
  Vec3 v = agent->velocity();
  ASSERT_GT(length(v), 1.0f);
  Vec3 facing = walker->forward();
  EXPECT_GT(dot(normalize(Vec3{v.x, 0, v.z}), facing), 0.95f);
}

TEST_F(NavAgentWalk, DisablingStopsItWhereItIsAndEnablingContinues) {
  agent->set_destination(kTarget);
  w.frames(60);
  Vec3 stopped_at = walker->position();
  ASSERT_GT(distance(stopped_at, kStart), 1.0f) << "it had set off";
  agent->set_enabled(false);
  for (int i = 0; i < 120; ++i) {
    w.frames(1);
    // Exact equality on each frame, so even a slow drift or a move that is later undone fails.
    ASSERT_EQ(walker->position(), stopped_at) << "moved while disabled, frame " << i;
  }
  EXPECT_TRUE(agent->is_stopped());
  EXPECT_TRUE(agent->has_path()) << "keeps its destination";

  agent->set_enabled(true);
  // Half a second could cover 2 m at full speed; asking for 0.5 m leaves room to accelerate.
  w.frames(30);
  EXPECT_GT(distance(walker->position(), stopped_at), 0.5f) << "set off again";
  walk(20);
  EXPECT_LT(std::hypot(walker->position().x - kTarget.x, walker->position().z - kTarget.z), 0.3f);
}

TEST_F(NavAgentWalk, InactiveObjectStopsItToo) {
  agent->set_destination(kTarget);
  w.frames(60);
  Vec3 stopped_at = walker->position();
  walker->set_active(false);
  w.frames(60);
  EXPECT_EQ(walker->position(), stopped_at);
  walker->set_active(true);
  walk(20);
  EXPECT_LT(std::hypot(walker->position().x - kTarget.x, walker->position().z - kTarget.z), 0.3f);
}

TEST_F(NavAgentWalk, WritingTheDestinationFieldSendsIt) {
  w.frames(1);
  // No call tells the agent about the new value, so it has to notice the change during the next
  // frame; has_path() is therefore read only after one.
  agent->destination = {8, 0, 8};  // as the console's set does
  w.frames(1);
  EXPECT_TRUE(agent->has_path());
  walk(20);
  EXPECT_LT(std::hypot(walker->position().x - 8, walker->position().z - 8), 0.3f);
}

TEST_F(NavAgentWalk, StopsAtItsStoppingDistance) {
  agent->stopping_distance = 2;
  agent->set_destination({8, 0, -5});
  // The walk has to end by itself 2 m short: has_path() turns false at the stopping distance, not
  // at the point. The band of 0.3 m either way also catches an agent that ignores the setting.
  walk(20);
  float left = std::hypot(walker->position().x - 8, walker->position().z + 5);
  EXPECT_GT(left, 1.7f);
  EXPECT_LT(left, 2.3f);
}

TEST_F(NavAgentWalk, UnreachableDestinationTakesItToTheNearestReachablePoint) {
  agent->set_destination(kIsland);
  w.frames(1);
  EXPECT_EQ(agent->path_status(), NavStatus::Partial);
  walk(20);
  EXPECT_FALSE(agent->has_path());
  EXPECT_GT(walker->position().x, 8.5f) << "it went to the floor's edge nearest the island";
  EXPECT_NEAR(walker->position().z, kIsland.z, 1.0f);
}

TEST_F(NavAgentWalk, DestinationFarFromAnySurfaceLeavesItStanding) {
  // The mesh must exist first: the status is read straight after set_destination, with no frame
  // between. Without this frame the request would wait with NoMesh instead.
  w.frames(1);
  agent->set_destination({0, 0, 60});
  EXPECT_EQ(agent->path_status(), NavStatus::EndOffMesh);
  EXPECT_FALSE(agent->has_path());
  w.frames(30);
  EXPECT_LT(std::hypot(walker->position().x - kStart.x, walker->position().z - kStart.z), 0.05f);
}

TEST_F(NavAgentWalk, MovingTheObjectWalksOnFromThere) {
  agent->set_destination(kTarget);
  w.frames(30);
  walker->set_position({-8, 0, 8});
  w.frames(1);
  // One frame of walking covers under 0.07 m, so a larger gap means the old position came back.
  EXPECT_LT(distance(walker->position(), Vec3{-8, 0, 8}), 0.5f) << "the crowd did not pull it back";
  walk(20);
  EXPECT_LT(std::hypot(walker->position().x - kTarget.x, walker->position().z - kTarget.z), 0.3f);
}

TEST_F(NavAgentWalk, SceneLoadBakeComesAfterTheAgentAsked) {
  // Asked before any mesh exists: the agent waits, then goes once the first frame bakes.
  agent->set_destination(kTarget);
  EXPECT_EQ(agent->path_status(), NavStatus::NoMesh);
  // A waiting request already counts as a path. Otherwise the loop in walk() would end before its
  // first frame, the one that bakes.
  EXPECT_TRUE(agent->has_path());
  walk(20);
  EXPECT_LT(std::hypot(walker->position().x - kTarget.x, walker->position().z - kTarget.z), 0.3f);
}

TEST_F(NavAgentWalk, DisablingASurfaceBakesAgainAndAgentsCarryOn) {
  agent->set_destination(kTarget);
  w.frames(30);
  SceneObject* wall = nullptr;
  for (NavSurface* s : w.world->find_all<NavSurface>()) {
    if (s->area == "obstacle") wall = &s->object();
  }
  ASSERT_TRUE(wall);
  // Takes effect in the next frame, which bakes again; the query below then asks the new mesh
  // directly, apart from the agent. Two points are just the start and the end.
  wall->get<NavSurface>()->set_enabled(false);
  w.frames(1);
  std::vector<Vec3> path;
  ASSERT_EQ(w.nav->mesh()->find_path(kStart, kTarget, path), NavStatus::Ok);
  EXPECT_EQ(path.size(), 2u) << "without the wall the way is straight";
  EXPECT_TRUE(agent->has_path());
  // false, because the straight way now leads through the space where the wall stood.
  walk(20, false);
  EXPECT_LT(std::hypot(walker->position().x - kTarget.x, walker->position().z - kTarget.z), 0.3f);
}

// More agents than the crowd has room for, added once it is there: it is made again, larger, and
// every one walks.
TEST(NavAgents, ManyAgentsAllGetWhereTheyGo) {
  test::NavWorld w;
  w.box("Floor", {0, -0.5f, 0}, {40, 1, 40}, "walkable");
  w.frames(1);
  std::vector<SceneObject*> walkers;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = w.world->create_object("Walker");
    o.set_position({-15.0f + 1.5f * float(i % 20), 0, i < 20 ? -15.0f : -12.0f});
    o.add<NavAgent>().set_destination({o.position().x, 0, o.position().z + 25});
    walkers.push_back(&o);
  }
  w.frames(60 * 15);
  for (SceneObject* o : walkers) {
    const NavAgent* agent = o->get<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->has_path()) << o->position().x << ", " << o->position().z;
    EXPECT_GT(o->position().z, 8.0f);
  }
}

TEST(NavAgents, TwoAgentsWalkingHeadOnPassEachOther) {
  test::NavWorld w;
  w.box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "walkable");
  SceneObject& a = w.world->create_object("A");
  SceneObject& b = w.world->create_object("B");
  a.set_position({-6, 0, 5});
  b.set_position({6, 0, 5});
  NavAgent& a_agent = a.add<NavAgent>();
  NavAgent& b_agent = b.add<NavAgent>();
  a_agent.set_destination({6, 0, 5});
  b_agent.set_destination({-6, 0, 5});
  float closest = 100;
  for (int i = 0; i < 600 && (a_agent.has_path() || b_agent.has_path()); ++i) {
    w.frames(1);
    closest = std::min(closest, std::hypot(a.position().x - b.position().x, a.position().z - b.position().z));
  }
  EXPECT_FALSE(a_agent.has_path());
  EXPECT_FALSE(b_agent.has_path());
  EXPECT_LT(std::abs(a.position().x - 6), 0.3f);
  EXPECT_LT(std::abs(b.position().x + 6), 0.3f);
  // Radii 0.5 each: walking through each other would bring them to 0.
  EXPECT_GT(closest, 0.7f);
}

// Townspeople meeting where the way runs along a building's wall (the town's mesh, baked for
// doorways, keeps only 0.2 m from walls): neither may hold the other up for good, whether both walk
// or one stands in the way.
struct WallMeeting {
  const char* name;
  Vec3 a_from, a_to, b_from, b_to;
};

class NavAgentsMeeting : public ::testing::TestWithParam<WallMeeting> {};

TEST_P(NavAgentsMeeting, PeopleMeetingAlongAWallBothGetWhereTheyGo) {
  const WallMeeting& m = GetParam();
  test::NavWorld w({}, NavBakeSettings::doorways());
  w.box("Floor", {0, -0.5f, 0}, {30, 1, 30}, "walkable");
  w.box("Building", {-6, 2, 0}, {12, 4, 12}, "obstacle");  // x -12..0, z -6..6: its east wall at x 0
  SceneObject& a = w.world->create_object("A");
  SceneObject& b = w.world->create_object("B");
  a.set_position(m.a_from);
  b.set_position(m.b_from);
  NavAgent* agents[2] = {};
  for (int i = 0; i < 2; ++i) {
    NavAgent& agent = (i == 0 ? a : b).add<NavAgent>();
    agent.radius = 0.3f;
    agent.speed = 1.3f;
    agent.acceleration = 3;
    agents[i] = &agent;
  }
  NavAgent& agent_a = *agents[0];
  NavAgent& agent_b = *agents[1];
  agent_a.set_destination(m.a_to);
  agent_b.set_destination(m.b_to);
  float closest = 100;
  int frames = 0;
  // At most 14 m each at 1.3 m/s: 11 s of walking, and some to get past each other.
  for (; frames < 60 * 16 && (agent_a.has_path() || agent_b.has_path()); ++frames) {
    w.frames(1);
    closest = std::min(closest, std::hypot(a.position().x - b.position().x, a.position().z - b.position().z));
  }

  EXPECT_FALSE(agent_a.has_path()) << "A stands at (" << a.position().x << ", " << a.position().z << ")";
  EXPECT_FALSE(agent_b.has_path()) << "B stands at (" << b.position().x << ", " << b.position().z << ")";
  EXPECT_LT(std::hypot(a.position().x - m.a_to.x, a.position().z - m.a_to.z), 0.5f);
  EXPECT_LT(std::hypot(b.position().x - m.b_to.x, b.position().z - m.b_to.z), 0.5f);
  EXPECT_GT(closest, 0.45f) << "they walked through each other";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, NavAgentsMeeting,
    ::testing::Values(
        // Along the straight wall, each keeping to it.
        WallMeeting{"AlongTheWall", {0.3f, 0, 5}, {0.3f, 0, -5}, {0.3f, 0, -5}, {0.3f, 0, 5}},
        // One comes round the building's corner as the other walks up to it (the east street's
        // meeting by the grocery).
        WallMeeting{"AtTheCorner", {0.7f, 0, 2}, {0, 0, -9}, {0.1f, 0, -8}, {0.3f, 0, 6}},
        // One stands still, in the way.
        WallMeeting{"PastOneStanding", {0.3f, 0, 5}, {0.3f, 0, -5}, {0.3f, 0, -1}, {0.3f, 0, -1}}),
    [](const ::testing::TestParamInfo<WallMeeting>& param_info) { return std::string(param_info.param.name); });

// An obstacle (the player, a car) that is not an agent: agents walking through where it is go round
// it, whether it stands or crosses their way; a `whileMoving` one that stands is not in the way.
struct ObstacleCase {
  const char* name;
  bool while_moving;
  float cross_speed;   // m/s along x through the walker's way; 0 stands
  bool kept_clear;
};

class NavObstacles : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(NavObstacles, AgentsGoRoundWhatIsInTheirWay) {
  const ObstacleCase& c = GetParam();
  test::NavWorld w;
  w.box("Floor", {0, -0.5f, 0}, {30, 1, 30}, "walkable");
  SceneObject& thing = w.world->create_object("Thing");
  NavObstacle& obstacle = thing.add<NavObstacle>();
  obstacle.radius = 0.6f;
  obstacle.while_moving = c.while_moving;
  SceneObject& walker = w.world->create_object("Walker");
  walker.set_position({0, 0, -6});
  NavAgent& agent = walker.add<NavAgent>();
  agent.radius = 0.3f;
  agent.speed = 1.4f;
  w.frames(1);
  agent.set_destination({0, 0, 6});
  // A crossing obstacle reaches the walker's way (x = 0) as the walker gets to the middle.
  const float start_x = -c.cross_speed * 6 / agent.speed;
  thing.set_position({start_x, 0, 0});
  float closest = 100;
  for (int i = 0; i < 60 * 20 && agent.has_path(); ++i) {
    if (c.cross_speed > 0) thing.set_position({start_x + c.cross_speed * float(i + 1) / 60, 0, 0});
    w.frames(1);
    closest = std::min(closest, std::hypot(walker.position().x - thing.position().x, walker.position().z - thing.position().z));
  }
  EXPECT_FALSE(agent.has_path()) << "it stands at (" << walker.position().x << ", " << walker.position().z << ")";
  EXPECT_GT(walker.position().z, 5.5f);
  if (c.kept_clear) EXPECT_GT(closest, 0.8f);  // 0.6 + 0.3, less what the crowd lets agents touch
  else EXPECT_LT(closest, 0.2f);               // straight through where it stands
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, NavObstacles,
    ::testing::Values(ObstacleCase{"Standing", false, 0, true}, ObstacleCase{"Crossing", true, 1.0f, true},
                      ObstacleCase{"StandingWhileMovingOnly", true, 0, false}),
    [](const ::testing::TestParamInfo<ObstacleCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace fd

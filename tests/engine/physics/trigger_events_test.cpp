// Trigger volumes: which events go to whom, step by step.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

// A box trigger 2 m wide at the origin ("Zone", tagged Goal) and a kinematic ball of radius 0.5
// ("Ball", tagged Player) that overlaps it while |x| < 1.5.
struct Scene {
  // These are references and own nothing. The rows that destroy the ball follow with null steps
  // only, so it is not touched again.
  PhysicsFixture& f;
  SceneObject& zone;
  SceneObject& ball;
};
using Action = std::function<void(Scene&)>;

// The number that opens each expected line is the step, counted from 1: the action at index 0 runs
// just before step 1. A null setup is skipped.
struct TriggerCase {
  const char* name;
  std::function<void(Scene&)> setup;
  std::vector<Action> steps;  // each runs before its step; null does nothing
  std::vector<std::string> expected;
};

// The position is captured by value, and the move takes effect in the physics step that follows
// the action, so both share one step number.
Action ball_at(Vec3 p) {
  return [p](Scene& s) { s.ball.set_position(p); };
}
// A call such as ball_at({1.36f, 1.36f, 0}) still picks the other overload, since a list of three
// values cannot become one float.
Action ball_at(float x) { return ball_at(Vec3{x, 0, 0}); }
// The second flag picks the object, true for the trigger and false for the ball. Only the collider
// is switched; the object itself stays active.
Action enable(bool on, bool zone) {
  return [on, zone](Scene& s) { (zone ? s.zone : s.ball).get<Collider>()->set_enabled(on); };
}
// Takes the same flags as enable, but switches the whole object.
Action activate(bool on, bool zone) {
  return [on, zone](Scene& s) { (zone ? s.zone : s.ball).set_active(on); };
}

// Contact on x is at 1 + 0.5 = 1.5, so 1.4 is inside and 1.6 outside; at scale 3 it moves to 3 +
// 0.5 = 3.5. Within a step the trigger hears of a pair before the body does. Moving apart gives an
// exit, but disabling, deactivating or destroying ends the overlap silently, and coming back gives
// a new enter, not a stay.
const TriggerCase kCases[] = {
    {"EntersOnceStaysEveryStepAndExitsOnce", nullptr,
     {ball_at(5), ball_at(1.2f), ball_at(0), ball_at(1.4f), ball_at(1.6f), ball_at(5)},
     {"2 Zone enter Ball/Player", "2 Ball enter Zone/Goal", "3 Zone stay Ball/Player", "3 Ball stay Zone/Goal",
      "4 Zone stay Ball/Player", "4 Ball stay Zone/Goal", "5 Zone exit Ball/Player", "5 Ball exit Zone/Goal"}},
    {"ShapesDecideNotTheirBoundingBoxes", nullptr,
     // Beside the box's edge the ball's bounds overlap the box's while the shapes are 9 mm apart,
     // then 2 cm into each other.
     {ball_at({1.36f, 1.36f, 0}), ball_at({1.34f, 1.34f, 0})},
     {"2 Zone enter Ball/Player", "2 Ball enter Zone/Goal"}},
    {"DisablingTheTriggerInsideEndsTheOverlapWithoutExitAndEnablingEnters", nullptr,
     {ball_at(0), enable(false, true), nullptr, enable(true, true), nullptr},
     {"1 Zone enter Ball/Player", "1 Ball enter Zone/Goal", "4 Zone enter Ball/Player", "4 Ball enter Zone/Goal",
      "5 Zone stay Ball/Player", "5 Ball stay Zone/Goal"}},
    {"DisablingTheBodysColliderInsideEndsTheOverlapWithoutExit", nullptr,
     {ball_at(0), enable(false, false), ball_at(5), ball_at(0), enable(true, false)},
     {"1 Zone enter Ball/Player", "1 Ball enter Zone/Goal", "5 Zone enter Ball/Player", "5 Ball enter Zone/Goal"}},
    {"DeactivatingTheBodyInsideEndsTheOverlapWithoutExit", nullptr,
     {ball_at(0), activate(false, false), nullptr, activate(true, false)},
     {"1 Zone enter Ball/Player", "1 Ball enter Zone/Goal", "4 Zone enter Ball/Player", "4 Ball enter Zone/Goal"}},
    {"DeactivatingTheTriggerInsideEndsTheOverlapWithoutExit", nullptr,
     {ball_at(0), activate(false, true), activate(true, true)},
     {"1 Zone enter Ball/Player", "1 Ball enter Zone/Goal", "3 Zone enter Ball/Player", "3 Ball enter Zone/Goal"}},
    {"DestroyingTheBodyInsideGivesNoEventToAnyone", nullptr,
     {ball_at(0), [](Scene& s) { s.f.world->destroy(s.ball.id()); }, nullptr},
     {"1 Zone enter Ball/Player", "1 Ball enter Zone/Goal"}},
    {"ABodyDestroyedByTheTriggersEnterHandlerHearsNothing",
     [](Scene& s) {
       auto* zone_log = s.zone.get<EventLog>();
       // A failed ASSERT returns from this lambda only; the test's steps would still run.
       ASSERT_NE(zone_log, nullptr);
       // The trigger is told first, so the ball is gone before its own turn comes and the expected
       // list has no line for it.
       zone_log->on_enter_once = [](EventLog& log, SceneObject& other) { log.world().destroy(other.id()); };
     },
     {ball_at(0), nullptr, nullptr},
     {"1 Zone enter Ball/Player"}},
    {"MovingTheTriggerOntoAStillBodyEnters", nullptr,
     {ball_at(5), [](Scene& s) { s.zone.set_position({5, 0, 0}); }, [](Scene& s) { s.zone.set_position({0, 0, 0}); }},
     {"2 Zone enter Ball/Player", "2 Ball enter Zone/Goal", "3 Zone exit Ball/Player", "3 Ball exit Zone/Goal"}},
    {"ATriggersSizeGrowsWithItsObjectsScale", [](Scene& s) { s.zone.set_local_scale({3, 3, 3}); },
     {ball_at(3.6f), ball_at(3.4f), ball_at(3.6f)},
     {"2 Zone enter Ball/Player", "2 Ball enter Zone/Goal", "3 Zone exit Ball/Player", "3 Ball exit Zone/Goal"}},
    {"TriggersIgnoreStaticCollidersAndOtherTriggersAndReportInJoiningOrder",
     [](Scene& s) {
       // The wall has a collider but no rigid body, and stands inside the zone from the start. Its
       // log would show any event wrongly sent to it.
       s.f.make("Wall", {}, [](SceneObject& o) {
         o.set_tag("Wall");
         PhysicsFixture::box(o, {1, 1, 1});
         o.add<EventLog>();
       });
       // Setup runs after the zone and the ball are made, so this trigger joins last and its lines
       // come after the zone's, although it is the larger one.
       s.f.make("Other", {}, [](SceneObject& o) {
         o.set_tag("Goal");
         PhysicsFixture::box(o, {3, 3, 3}, true);
         o.add<EventLog>();
       });
     },
     {ball_at(5), ball_at(0)},
     {"2 Zone enter Ball/Player", "2 Ball enter Zone/Goal", "2 Other enter Ball/Player", "2 Ball enter Other/Goal"}},
};

[[maybe_unused]] void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PhysicsTriggers, ReachTheTriggerAndTheBodyStepByStep) {
  const TriggerCase& c = GetParam();
  PhysicsFixture f;
  // This box takes whole widths, not halves: 2 gives faces at 1 and -1.
  SceneObject& zone = f.make("Zone", {}, [](SceneObject& o) {
    o.set_tag("Goal");
    PhysicsFixture::box(o, {2, 2, 2}, true);
    o.add<EventLog>();
  });
  SceneObject& ball = f.make("Ball", {5, 0, 0}, [](SceneObject& o) {
    o.set_tag("Player");
    PhysicsFixture::sphere(o, 0.5f);
    // A kinematic body stays where the actions put it. Falling under gravity, it would leave the
    // zone on its own and upset the step numbers.
    o.add<RigidBody>().kinematic = true;
    o.add<EventLog>();
  });
  Scene s{f, zone, ball};
  if (c.setup) c.setup(s);
  for (const Action& a : c.steps) {
    // Calling an empty std::function throws, so null steps must be passed over; the physics step
    // still runs.
    if (a) a(s);
    f.steps(1);
  }
  // Comparing whole lists catches extra, missing and misordered events alike.
  EXPECT_EQ(f.events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggers, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PhysicsTriggers, BodiesMovedByTheSimulationAndByMoversAreDetected) {
  PhysicsFixture f;
  f.make("Zone", {0, 0, 0}, [](SceneObject& o) {
    // The zone spans -2 to 2 on x and z and -1 to 1 on y, so the rock starts above it and the
    // walker to its left.
    PhysicsFixture::box(o, {4, 2, 4}, true);
    o.add<EventLog>();
  });
  f.floor({0, -10, 0});
  f.make("Rock", {0, 3, 0}, [](SceneObject& o) {  // falls through the zone to the floor far below
    PhysicsFixture::sphere(o, 0.25f);
    o.add<RigidBody>();
  });
  f.floor({0, -1, 1.5f}, {12, 1, 1}, "Path");  // beside the rock's fall, through the zone
  f.walker({-4, -1, 1.5f}, {3, 0, 0});
  // At 3 m/s the walker gets from x = -4 to about 5 in this time, past the zone's far face at 2,
  // so its exit falls within the run.
  f.seconds(3);
  EXPECT_EQ(f.count("Zone enter Rock/Untagged"), 1);
  EXPECT_EQ(f.count("Zone exit Rock/Untagged"), 1);
  // The number of steps spent inside depends on the fall, so only a lower bound is asked for.
  EXPECT_GT(f.count("Zone stay Rock/Untagged"), 5);
  EXPECT_EQ(f.count("Zone enter Walker/Untagged"), 1);
  EXPECT_EQ(f.count("Zone exit Walker/Untagged"), 1);
}

}  // namespace
}  // namespace fd::test

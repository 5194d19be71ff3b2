// Rigid bodies: gravity, drag, forces, kinematic motion and collision-begin events.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

// Checks how rigid bodies respond to gravity, drag, forces, written velocities, contacts and bad
// mass values, by stepping a world and comparing the results with hand-worked motion. Most tests
// use the ball made here, whose tune callback sets the body's fields before it joins physics. The
// fixture then runs whole fixed steps of 0.02 s, so 50 of them make a second. Results are read
// back from the object's position and the RigidBody's own fields, and contacts from the EventLog
// that each ball carries.
SceneObject& ball(PhysicsFixture& f, Vec3 at, const std::function<void(RigidBody&)>& tune = nullptr,
                  const std::string& name = "Ball") {
  return f.make(name, at, [&](SceneObject& o) {
    o.set_tag("Ball");
    PhysicsFixture::sphere(o, 0.5f);
    RigidBody& rb = o.add<RigidBody>();
    if (tune) tune(rb);
    o.add<EventLog>();
  });
}

TEST(PhysicsRigidBody, FallsUnderTheWorldsGravity) {
  PhysicsFixture f;
  EXPECT_EQ(f.physics->gravity(), (Vec3{0, -9.81f, 0}));
  EXPECT_EQ(gravity(*f.world), (Vec3{0, -9.81f, 0}));
  // The three balls stand 5 m apart with radius 0.5, so none touches another and each falls on its
  // own.
  SceneObject& falling = ball(f, {0, 100, 0});
  SceneObject& heavy = ball(f, {5, 100, 0}, [](RigidBody& rb) { rb.mass = 50; });
  SceneObject& floating = ball(f, {10, 100, 0}, [](RigidBody& rb) { rb.use_gravity = false; });
  f.seconds(1);
  RigidBody& rb = *falling.get<RigidBody>();
  EXPECT_NEAR(rb.velocity.y, -9.81f, 0.05f);
  // Stepped integration overshoots the exact 4.905 m by a step's worth (2% over one second).
  EXPECT_NEAR(falling.position().y, 100 - 4.905f, 0.15f);
  // Mass must cancel out of free fall, so 50 kg has to end level with the ball of default mass.
  EXPECT_NEAR(heavy.position().y, falling.position().y, 1e-3f);
  EXPECT_EQ(floating.position(), (Vec3{10, 100, 0}));
}

// The expected speed is 10 e^(-drag) after one second: about 6.07 for a drag of 0.5 and 0.498 for
// 3.
struct DragCase {
  float drag;
  float speed_after_one_second;  // from 10 m/s, no gravity
};

class PhysicsRigidBodyDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(PhysicsRigidBodyDrag, SlowsTheBodyExponentially) {
  PhysicsFixture f;
  // GetParam() is a static member, which is why this lambda can call it without capturing
  // anything.
  SceneObject& o = ball(f, {}, [](RigidBody& rb) {
    rb.use_gravity = false;
    rb.drag = GetParam().drag;
    rb.velocity = {10, 0, 0};
  });
  f.seconds(1);
  // The tolerance leaves room for damping applied step by step: with a drag of 3, a factor of 0.94
  // per step gives 0.453 after 50 steps, against the exact 0.498.
  EXPECT_NEAR(o.get<RigidBody>()->velocity.x, GetParam().speed_after_one_second, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, PhysicsRigidBodyDrag,
                         ::testing::Values(DragCase{0, 10}, DragCase{0.5f, 10 * std::exp(-0.5f)},
                                           DragCase{3, 10 * std::exp(-3.0f)}));

TEST(PhysicsRigidBody, ForcesActOverTimeAndImpulsesAtOnce) {
  PhysicsFixture f;
  auto no_gravity = [](RigidBody& rb) {
    rb.use_gravity = false;
    rb.mass = 2;
    // Angular drag would eat into the 0.5 rad/s worked out for the spun ball below.
    rb.angular_drag = 0;
  };
  SceneObject& pushed = ball(f, {0, 0, 0}, no_gravity, "Pushed");
  SceneObject& kicked = ball(f, {10, 0, 0}, no_gravity, "Kicked");
  SceneObject& spun = ball(f, {20, 0, 0}, no_gravity, "Spun");
  SceneObject& frozen = ball(f, {30, 0, 0}, [&](RigidBody& rb) {
    no_gravity(rb);
    rb.freeze_rotation = true;
  }, "Frozen");
  // Given once, before the loop: 4 N·s on 2 kg is 2 m/s from the start, which carries the ball
  // from x = 10 to 12 in one second.
  kicked.get<RigidBody>()->add_force({4, 0, 0}, ForceMode::Impulse);
  // Force and torque are given again before each of the 50 steps, to act over the whole second.
  for (int i = 0; i < 50; ++i) {
    pushed.get<RigidBody>()->add_force({10, 0, 0});  // 5 m/s² for one second
    spun.get<RigidBody>()->add_torque({0, 0.1f, 0});
    frozen.get<RigidBody>()->add_torque({0, 0.1f, 0});
    f.steps(1);
  }
  EXPECT_NEAR(pushed.get<RigidBody>()->velocity.x, 5.0f, 0.01f);
  EXPECT_NEAR(kicked.get<RigidBody>()->velocity.x, 2.0f, 1e-4f);
  EXPECT_NEAR(kicked.position().x, 12.0f, 0.01f);
  // A solid ball of 2 kg and 0.5 m: I = 0.2 kg·m², so 0.1 N·m for a second turns it at 0.5 rad/s.
  EXPECT_NEAR(spun.get<RigidBody>()->angular_velocity.y, 0.5f, 0.01f);
  // Speeding up evenly to 0.5 rad/s turns the ball about 0.25 rad, some 14°, so 5° only asks that
  // the rotation reaches the object.
  EXPECT_GT(angle_between(spun.rotation(), Quat::identity()), 5.0f);
  EXPECT_EQ(frozen.get<RigidBody>()->angular_velocity, Vec3::zero());
  // Exact, because a frozen body must not turn even by a rounding error.
  EXPECT_EQ(frozen.rotation().w, 1.0f);
}

TEST(PhysicsRigidBody, VelocityWrittenByCodeTakesEffectAtTheNextStep) {
  PhysicsFixture f;
  SceneObject& o = ball(f, {}, [](RigidBody& rb) { rb.use_gravity = false; });
  f.steps(5);
  auto* body = o.get<RigidBody>();
  ASSERT_NE(body, nullptr);
  // Written after five steps, so the simulation must pick up a changed field on a body it already
  // holds.
  body->velocity = {0, 0, 3};
  f.seconds(1);
  EXPECT_NEAR(o.position().z, 3.0f, 0.01f);
  o.set_position({7, 0, 10});  // a teleport keeps the velocity
  f.steps(1);
  EXPECT_NEAR(o.position().x, 7.0f, 1e-4f);
  // The teleport sets z to 10 and one step at 3 m/s adds 0.06.
  EXPECT_NEAR(o.position().z, 10.06f, 1e-3f);
}

TEST(PhysicsRigidBody, KinematicBodiesGoWhereTheyAreSetAndPushDynamicOnes) {
  PhysicsFixture f;
  f.floor();
  SceneObject& crate = f.make("Crate", {0, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>();
  });
  SceneObject& pusher = f.make("Pusher", {-2, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>().kinematic = true;
  });
  pusher.get<RigidBody>()->add_force({0, 1000, 0}, ForceMode::Impulse);  // ignored: it is kinematic
  // The pusher's front face starts at -1.5 and the crate's rear face at -0.5, so the 1 m gap
  // closes after about 33 steps and the rest of the run is pushing.
  for (int i = 1; i <= 100; ++i) {
    pusher.set_position({-2 + 0.03f * i, 0.5f, 0});  // 1.5 m/s
    f.steps(1);
  }
  // Compared exactly: neither the contact with the crate nor the upward impulse may shift a
  // kinematic body from where it was set.
  EXPECT_EQ(pusher.position(), (Vec3{1, 0.5f, 0}));
  EXPECT_NEAR(pusher.get<RigidBody>()->velocity.x, 1.5f, 0.01f);
  // The pusher ends with its front face at 1.5, which puts the crate's centre near 2; 1.9 allows a
  // little overlap.
  EXPECT_GT(crate.position().x, 1.9f);  // kept ahead of the pusher's front face
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST(PhysicsRigidBody, TouchingGroundBeginsOneCollisionForEachObject) {
  PhysicsFixture f;
  f.floor().add<EventLog>();
  SceneObject& b = ball(f, {0, 1.5f, 0});
  f.seconds(3);  // falls about 1 m, lands, rests
  // With 0.02 s steps the ball has fallen 0.99 m after 22 steps and would pass 1 m in the 23rd,
  // hence the number. Comparing the full list also shows that resting on the floor adds no further
  // events. A change of step length, gravity or start height changes the 23.
  EXPECT_EQ(f.events, (std::vector<std::string>{"23 Floor hit Ball/Ball", "23 Ball hit Floor/Ground"}));
  const Collision& hit = b.get<EventLog>()->last_hit;
  // Seen from the ball, the normal points up, away from the floor it hit.
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
  EXPECT_LT(hit.relative_velocity.y, -4.0f);  // it was falling at about 4.4 m/s
}

TEST(PhysicsRigidBody, FallsWhenTheGroundUnderItIsSwitchedOff) {
  PhysicsFixture f;
  SceneObject& ground = f.floor();
  SceneObject& b = ball(f, {0, 0.5f, 0});
  f.seconds(3);  // long enough to fall asleep, if bodies slept
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  // The resting ball gets no push or new velocity here; losing its support alone must set it
  // falling. Half a second of fall is about 1.2 m, well past the -0.5 checked below.
  ground.get<Collider>()->set_enabled(false);
  f.seconds(0.5f);
  EXPECT_LT(b.position().y, -0.5f);
}

TEST(PhysicsRigidBody, AMassThatIsNotAboveZeroIsReportedAndTheBodyStillMoves) {
  PhysicsFixture f;
  Problems& problems = f.world->problems();
  problems.set_sink({});
  SceneObject& b = ball(f, {0, 10, 0}, [](RigidBody& rb) { rb.mass = 0; });
  f.seconds(1);
  // Stops the test unless there is exactly one line, since the next check indexes it. One line
  // after 50 steps also means the report is not repeated each step.
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_EQ(problems.lines()[0], "/Ball: RigidBody: mass 0 is not above zero; it moves as if it had 1 kg");
  EXPECT_NEAR(b.get<RigidBody>()->velocity.y, -9.81f, 0.05f);
}

}  // namespace
}  // namespace fd::test

// Kinematic bodies away from every dynamic body: found by queries where they were last put, their
// velocity read from their moves, and joining the simulation when a dynamic body comes near.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

SceneObject& kinematic_ball(PhysicsFixture& f, const std::string& name, Vec3 at) {
  return f.make(name, at, [](SceneObject& o) {
    PhysicsFixture::sphere(o, 0.5f);
    auto& rb = o.add<RigidBody>();
    rb.kinematic = true;
    rb.use_gravity = false;
  });
}

std::string line_hit(PhysicsFixture& f, Vec3 from, Vec3 to) {
  std::optional<LineHit> hit = f.physics->line_test(from, to);
  return hit ? f.world->get(hit->object)->name() : "nothing";
}

Vec3 hit_point(PhysicsFixture& f, Vec3 from, Vec3 to) {
  std::optional<LineHit> hit = f.physics->line_test(from, to);
  return hit ? hit->point : Vec3{-99, -99, -99};
}

Vec3 velocity_of(SceneObject& o) {
  const RigidBody* rb = o.get<RigidBody>();
  return rb ? rb->velocity : Vec3{-99, -99, -99};
}

TEST(PhysicsKinematicBody, QueriesFindItWhereItWasLastPutAndLosingOneKeepsTheOthers) {
  PhysicsFixture f;
  SceneObject& a = kinematic_ball(f, "A", {0, 1, 0});
  SceneObject& b = kinematic_ball(f, "B", {5, 1, 0});
  SceneObject& c = kinematic_ball(f, "C", {10, 1, 0});
  f.steps(2);
  b.set_position({5, 1, 3});  // between frames, no step since
  EXPECT_EQ(line_hit(f, {5, 1, -2}, {5, 1, 10}), "B");
  EXPECT_NEAR(hit_point(f, {5, 1, -2}, {5, 1, 10}).z, 2.5f, 1e-3f);
  EXPECT_EQ(line_hit(f, {3, 1, 0}, {8, 1, 0}), "nothing");  // where B was
  std::optional<ObjectId> in = f.physics->sphere_test({5, 1, 3.2f}, 0.1f);
  ASSERT_TRUE(in);
  EXPECT_EQ(*in, b.id());

  f.world->destroy(a.id());
  f.steps(1);
  for (int i = 1; i <= 5; ++i) {
    c.set_position({10 + 0.03f * i, 1, 0});  // 1.5 m/s at 50 steps a second
    f.steps(1);
  }
  EXPECT_NEAR(velocity_of(c).x, 1.5f, 1e-3f);
  EXPECT_EQ(velocity_of(b), Vec3::zero());
  EXPECT_EQ(line_hit(f, {10.15f, 1, -2}, {10.15f, 1, 2}), "C");
  EXPECT_NEAR(hit_point(f, {8, 1, 0}, {12, 1, 0}).x, 9.65f, 1e-3f);
  EXPECT_EQ(line_hit(f, {0, 1, -2}, {0, 1, 2}), "nothing");  // A is gone
}

TEST(PhysicsKinematicBody, PassingNearADynamicBodyKeepsItsVelocityAndDisturbsNothing) {
  PhysicsFixture f;
  f.floor();
  SceneObject& ball = f.make("Ball", {0, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::sphere(o, 0.5f);
    o.add<RigidBody>();
    o.add<EventLog>();
  });
  f.seconds(1);  // settles
  Vec3 rest = ball.position();
  // A 1 m box sliding past 0.3 m from the ball's side, from far off to far off.
  SceneObject& box = f.make("Box", {-6, 0.5f, 1.3f}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>().kinematic = true;
  });
  for (int i = 1; i <= 240; ++i) {
    box.set_position({-6 + 0.05f * i, 0.5f, 1.3f});  // 2.5 m/s
    f.steps(1);
    ASSERT_NEAR(velocity_of(box).x, 2.5f, 1e-3f) << "step " << i << " at x " << box.position().x;
  }
  EXPECT_NEAR(distance(ball.position(), rest), 0.0f, 1e-3f);
  EXPECT_EQ(f.count("Ball hit Box/Untagged"), 0);
}

TEST(PhysicsKinematicBody, MadeInsideADynamicBodyPushesItOutAtTheFirstStep) {
  PhysicsFixture f;
  f.floor();
  SceneObject& crate = f.make("Crate", {0, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>();
    o.add<EventLog>();
  });
  f.steps(10);
  f.make("Wall", {0.8f, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>().kinematic = true;
  });  // overlaps the crate by 0.2 m
  f.steps(1);
  EXPECT_EQ(f.count("Crate hit Wall/Untagged"), 1);
  f.steps(30);
  EXPECT_LT(crate.position().x, -0.19f);
}

}  // namespace
}  // namespace fd::test

// The vehicle kit's car driven hard into what a town has on its streets: a kerb taken straight and at
// a slant, a high one, a wall, a lamp post and a person's body (a kinematic capsule, as the townspeople have). It
// never tips over or climbs, and it never passes through the solid ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/kits/kits_test_support.h"

namespace fd::test {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Degrees between the car's up and the world's.
float tilt_of(const SceneObject& car) {
  return std::acos(std::clamp(dot(car.up(), Vec3::up()), -1.0f, 1.0f)) * kDegreesPerRadian;
}

struct Crash {
  const char* name;
  Vec3 at, size;         // the obstacle's box (its centre, its edges); a capsule when `person`
  float heading;         // the car's, degrees (0 faces +z, the obstacle's way)
  float slide;           // the car's own heading moves this far from its way along +z: sliding sideways
  bool person;           // a kinematic capsule 0.25 m round, 1.75 m tall
  bool stops_it;         // solid in its way: the car's nose must stay short of it
};

class CarCrash : public ::testing::TestWithParam<Crash> {};

TEST_P(CarCrash, AtFullSpeedItStaysUprightOnTheGroundAndShortOfWhatStopsIt) {
  const Crash& c = GetParam();
  KitsWorld w;
  w.floor();
  w.world->begin_construction();
  SceneObject& thing = w.world->create_object("Thing");
  thing.set_position(c.at);
  Collider& shape = thing.add<Collider>();
  if (c.person) {
    thing.add<RigidBody>().kinematic = true;
    shape.shape = "capsule";
    shape.radius = 0.25f;
    shape.height = 1.75f;
    shape.center = {0, 0.875f, 0};
  } else {
    shape.size = c.size;
  }
  w.world->end_construction();
  // Full speed (120 km/h, the kit's top; sliding, 60) 20 m before the obstacle, throttle held.
  // Sliding, it comes from 3 m off (its grip would stop a longer slide first), without throttle.
  const float run_up = c.slide != 0 ? 3.9f : 20.0f;
  const Vec3 start{0, 0, -run_up};
  SceneObject& car = w.car(start, c.heading + c.slide);
  w.seconds(0.5f);
  const Vec3 way{std::sin(c.heading / kDegreesPerRadian), 0, std::cos(c.heading / kDegreesPerRadian)};
  RigidBody* body = car.get<RigidBody>();
  ASSERT_NE(body, nullptr);
  body->velocity = way * ((c.slide != 0 ? 60 : 120) / 3.6f);
  if (c.slide == 0) w.hold("W");
  float worst_tilt = 0, highest = 0, furthest = -100;
  for (int i = 0; i < 200; ++i) {  // 4 s
    w.seconds(FrameTime::kFixedStep);
    worst_tilt = std::max(worst_tilt, tilt_of(car));
    highest = std::max(highest, car.position().y);
    furthest = std::max(furthest, dot(car.position() - start, way));
  }
  w.hold("W", false);
  w.seconds(2);
  EXPECT_LT(worst_tilt, 30.0f) << "it tipped";
  EXPECT_LT(tilt_of(car), 5.0f) << "it did not come back onto its wheels";
  // A kerb's top is where the car may end up: standing on its wheels there, never climbing higher.
  const float ground = c.stops_it ? 0.0f : c.at.y + c.size.y / 2;
  EXPECT_LT(highest, ground + 0.6f) << "it climbed";
  EXPECT_LT(car.position().y, ground + 0.1f) << "it is not on its wheels";
  // Its nose (or, sliding, its side) stays short of a solid obstacle.
  if (c.stops_it) {
    EXPECT_LT(furthest, run_up - (c.slide != 0 ? 0.9f : 2.1f) + 0.3f) << "it went into the obstacle";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streets, CarCrash,
    // Kerbs: a pavement 0.15 m up (and a 0.3 m step) whose edge runs across the car's way at z 0.
    ::testing::Values(Crash{"Kerb", {0, 0.075f, 10}, {40, 0.15f, 20}, 0, 0, false, false},
                      Crash{"KerbAtASlant", {0, 0.075f, 10}, {80, 0.15f, 20}, 30, 0, false, false},
                      Crash{"HighKerb", {0, 0.15f, 10}, {40, 0.3f, 20}, 0, 0, false, false},
                      Crash{"KerbSlidingSideways", {0, 0.075f, 10}, {40, 0.15f, 20}, 0, 90, false, false},
                      Crash{"HighKerbSlidingSideways", {0, 0.15f, 10}, {40, 0.3f, 20}, 0, 90, false, false},
                      Crash{"Wall", {0, 1.5f, 0}, {20, 3, 0.3f}, 0, 0, false, true},
                      Crash{"WallSlidingSideways", {0, 1.5f, 0}, {20, 3, 0.3f}, 0, 90, false, true},
                      Crash{"LampPost", {0, 2, 0}, {0.2f, 4, 0.2f}, 0, 0, false, true},
                      Crash{"Person", {0, 0, 0}, {}, 0, 0, true, true}),
    [](const ::testing::TestParamInfo<Crash>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace fd::test

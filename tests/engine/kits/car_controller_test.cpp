// The vehicle kit's car on a flat floor (and a slope): standing on its wheels, driving along its own
// forward, steering, braking into reverse, top speeds, coasting against drag, parking, the kinematic
// switch, retuning and bad settings.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/kits/kits_test_support.h"

namespace fd::test {
namespace {

// Turn from heading a to heading b in degrees, (-180, 180].
float turn(float a, float b) {
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  return d == -180.0f ? 180.0f : d;
}

float height_above_floor(const SceneObject& o) { return o.position().y; }

constexpr float kDegreesPerRadian = 57.29578f;

// How far a wheel object is steered (positive right), from where its axle points; rolling turns a
// wheel about its axle and leaves that alone.
float steer_of(const SceneObject& wheel) {
  Vec3 axle = wheel.local_rotation().right();
  return std::atan2(-axle.z, axle.x) * kDegreesPerRadian;
}

// How far an unsteered wheel object has rolled forwards (its top towards the car's front), in degrees.
float roll_of(const SceneObject& wheel) {
  Vec3 up = wheel.local_rotation().up();
  return std::atan2(up.z, up.y) * kDegreesPerRadian;
}

TEST(KitCarController, SettlesOnItsWheelsWithTheWheelObjectsAtTheWheelCentres) {
  KitsWorld w;
  w.floor();
  SceneObject& car = w.car({3, 0, -2}, 30);
  w.seconds(2);
  // Loaded springs are g / (4 * stiffness) short of rest; the default axle height puts the origin
  // on the ground then, with the shell 0.35 m clear of it.
  EXPECT_NEAR(height_above_floor(car), 0.0f, 0.01f);
  EXPECT_NEAR(car.heading(), 30.0f, 0.1f);
  EXPECT_NEAR(car.get<CarController>()->speed, 0.0f, 0.1f);
  const VehicleState* state = w.physics->vehicle_state(car.id());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->driving);
  const auto& wheels = car.get<CarController>()->wheels;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(state->wheels[i].on_ground) << "wheel " << i;
    EXPECT_NEAR(state->wheels[i].centre.y, 0.33f, 0.01f) << "wheel " << i;
    Vec3 local = w.world->get(wheels[i])->local_position();
    EXPECT_NEAR(distance(local, state->wheels[i].centre), 0.0f, 1e-5f) << "wheel " << i;
    // A wheel of radius 0.33 touching the floor has its centre 0.33 above it.
    EXPECT_NEAR(w.world->get(wheels[i])->position().y, 0.33f, 0.01f) << "wheel " << i;
  }
  // Free wheels on a level floor: nothing pushes it anywhere.
  Vec3 settled = car.position();
  w.seconds(3);
  EXPECT_LT(distance(car.position(), settled), 1e-3f);
}

TEST(KitCarController, ThrottleDrivesItAlongItsOwnForwardWhateverItsHeadingAndTheWheelsRoll) {
  struct Case {
    const char* what;
    float heading;
    const char* key;     // held, or null for the pad's axis
  } cases[] = {{"W, facing +z", 0, "W"}, {"Up, facing +x", 90, "Up"}, {"the pad's stick, facing back left", -135, nullptr}};
  for (const Case& c : cases) {
    KitsWorld w;
    w.floor();
    SceneObject& car = w.car({}, c.heading);
    w.seconds(1);
    Vec3 start = car.position();
    if (c.key) w.hold(c.key);
    else w.world->input().set_axis("Vertical", 1);
    w.seconds(3);
    // 4000 N on 1200 kg: about 3.3 m/s², so 36 km/h and 15 m after three seconds.
    EXPECT_NEAR(car.get<CarController>()->speed, 36.0f, 2.0f) << c.what;
    Vec3 moved = car.position() - start;
    EXPECT_NEAR(length(moved), 15.0f, 1.0f) << c.what;
    EXPECT_GT(dot(normalize(moved), car.forward()), 0.999f) << c.what;
    EXPECT_NEAR(turn(c.heading, car.heading()), 0.0f, 0.5f) << c.what;
    // The rear wheel rolls forwards by the distance covered over its radius, and never steers.
    const SceneObject& wheel = *w.world->get(car.get<CarController>()->wheels[2]);
    float roll_before = roll_of(wheel);
    w.seconds(FrameTime::kFixedStep);
    float rolled = std::fmod(roll_of(wheel) - roll_before + 360.0f, 360.0f);
    float expected = car.get<CarController>()->speed / 3.6f * FrameTime::kFixedStep / 0.33f * kDegreesPerRadian;
    EXPECT_NEAR(rolled, expected, 0.1f * expected) << c.what;
    EXPECT_NEAR(steer_of(wheel), 0.0f, 1e-3f) << c.what;
  }
}

TEST(KitCarController, SteeringLeftTurnsItsHeadingLeftAndRightTurnsItRight) {
  struct Case {
    const char* what;
    const char* key;  // held, or null for the pad's axis at `axis`
    float axis;
    float sign;       // of the heading's change
  } cases[] = {{"A", "A", 0, -1}, {"Left", "Left", 0, -1}, {"D", "D", 0, 1}, {"Right", "Right", 0, 1},
               {"stick left", nullptr, -1, -1}, {"stick right", nullptr, 1, 1}};
  for (const Case& c : cases) {
    KitsWorld w;
    w.floor();
    SceneObject& car = w.car({}, 10);
    w.hold("W");
    w.seconds(2);
    float before = car.heading();
    if (c.key) w.hold(c.key);
    else w.world->input().set_axis("Horizontal", c.axis);
    w.seconds(0.5f);
    const auto& wheels = car.get<CarController>()->wheels;
    // The front wheels point into the turn, relative to the car; the rear ones stay straight.
    EXPECT_NEAR(steer_of(*w.world->get(wheels[0])), 35.0f * c.sign, 0.5f) << c.what;
    EXPECT_NEAR(steer_of(*w.world->get(wheels[1])), 35.0f * c.sign, 0.5f) << c.what;
    EXPECT_NEAR(steer_of(*w.world->get(wheels[3])), 0.0f, 1e-3f) << c.what;
    w.seconds(0.5f);
    EXPECT_GT(turn(before, car.heading()) * c.sign, 30.0f) << c.what;
  }
}

TEST(KitCarController, ThrottleBackBrakesARollingCarToAStandstillAndThenReverses) {
  KitsWorld w;
  w.floor();
  SceneObject& car = w.car();
  CarController& cc = *car.get<CarController>();
  w.hold("W");
  w.seconds(3);
  float rolling = cc.speed;
  w.hold("W", false);
  w.hold("S");
  w.seconds(1);
  // Full brakes take about 27 km/h off in a second; the engine backwards alone would take 12.
  EXPECT_LT(cc.speed, rolling - 24.0f);
  EXPECT_GT(cc.speed, 0.0f) << "still rolling forwards: braking, not yet reversing";
  w.seconds(6);
  float z = car.position().z;
  EXPECT_NEAR(cc.speed, -20.0f, 0.5f) << "reversing at its top speed backwards";
  w.seconds(1);
  EXPECT_NEAR(car.position().z - z, -20.0f / 3.6f, 0.2f);
}

TEST(KitCarController, TheEngineGivesNothingBeyondTheTopSpeed) {
  KitsWorld w;
  w.floor();
  SceneObject& car = w.car({}, 0, [](CarController& c, RigidBody&) { c.max_speed = 40; });
  w.hold("W");
  w.seconds(8);
  const auto* cc = car.get<CarController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_LE(cc->speed, 40.05f);
  EXPECT_GE(cc->speed, 36.0f);
}

TEST(KitCarController, LetGoItRollsOnAndHighDragBringsItToAStop) {
  struct Case {
    float drag;
    bool stops;
  } cases[] = {{0, false}, {5, true}};
  for (const Case& c : cases) {
    KitsWorld w;
    w.floor();
    SceneObject& car = w.car();
    auto* controller = car.get<CarController>();
    auto* body = car.get<RigidBody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    CarController& cc = *controller;
    w.hold("W");
    w.seconds(3);
    w.hold("W", false);
    float rolling = cc.speed;
    body->drag = c.drag;
    w.seconds(3);
    if (!c.stops) {
      EXPECT_GT(cc.speed, 0.95f * rolling) << "free wheels and no drag: it keeps rolling";
      continue;
    }
    EXPECT_NEAR(cc.speed, 0.0f, 0.05f);
    Vec3 stopped = car.position();
    w.seconds(1);
    EXPECT_LT(distance(car.position(), stopped), 0.01f);
  }
}

TEST(KitCarController, ADisabledControllerIgnoresTheDriverAndHoldsTheCarOnASlope) {
  struct Case {
    const char* what;
    bool enabled;
    const char* key;
    bool moves;
  } cases[] = {{"enabled, let go: rolls down", true, nullptr, true},
               {"disabled, throttle held: stays", false, "W", false},
               {"disabled, throttle back held: stays", false, "S", false}};
  for (const Case& c : cases) {
    KitsWorld w;
    // Tilted about x: the car's forward points 8 degrees downhill.
    w.floor(Quat::axis_angle(Vec3::right(), 8));
    SceneObject& car = w.car({}, 0, [&](CarController& cc, RigidBody&) { cc.set_enabled(c.enabled); });
    w.seconds(1);
    Vec3 settled = car.position();
    if (c.key) w.hold(c.key);
    w.seconds(3);
    float moved = distance(car.position(), settled);
    if (c.moves) EXPECT_GT(moved, 2.0f) << c.what;
    else EXPECT_LT(moved, 0.02f) << c.what;
  }
}

TEST(KitCarController, AKinematicBodyStaysWhereItIsPutAndDrivesAgainOnceDynamic) {
  KitsWorld w;
  w.floor();
  // Kinematic from the start, as the game leaves a car nobody drives.
  SceneObject& car = w.car({}, 0, [](CarController&, RigidBody& body) { body.kinematic = true; });
  auto* cc = car.get<CarController>();
  auto* rigid = car.get<RigidBody>();
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(rigid, nullptr);
  RigidBody& body = *rigid;
  w.hold("W");
  w.seconds(1);
  car.set_position({5, 0, 0});
  w.seconds(1);
  EXPECT_EQ(car.position(), (Vec3{5, 0, 0}));
  EXPECT_FALSE(w.physics->vehicle_state(car.id())->driving);
  for (int i = 0; i < 4; ++i) {
    const SceneObject* wheel = w.world->get(cc->wheels[size_t(i)]);
    ASSERT_NE(wheel, nullptr) << "wheel " << i;
    EXPECT_EQ(wheel->local_position(), KitsWorld::rest_wheel_centre(i)) << "wheel " << i << " waits where it was";
  }

  body.kinematic = false;
  w.seconds(2);
  EXPECT_TRUE(w.physics->vehicle_state(car.id())->driving);
  EXPECT_NEAR(height_above_floor(car), 0.0f, 0.02f) << "on its wheels";
  EXPECT_GT(cc->speed, 20.0f);
  EXPECT_GT(car.position().z, 5.0f);
  EXPECT_NEAR(car.position().x, 5.0f, 0.05f);

  // Made kinematic again while it drives: it stops dead where it is, and stays there.
  body.kinematic = true;
  w.seconds(0.1f);
  Vec3 stopped = car.position();
  w.seconds(1);
  EXPECT_EQ(car.position(), stopped);
}

TEST(KitCarController, ChangedWheelSettingsRebuildTheWheels) {
  KitsWorld w;
  w.floor();
  SceneObject& car = w.car();
  w.seconds(2);
  auto* cc = car.get<CarController>();
  ASSERT_NE(cc, nullptr);
  // Wheels set 0.2 m lower under the body lift it by as much.
  cc->axle_height = 0.01f;
  w.seconds(2);
  EXPECT_NEAR(height_above_floor(car), 0.2f, 0.01f);
}

TEST(KitCarController, SettingsThatCannotMakeACarAreReportedOnceAndReplacedByDefaults) {
  KitsWorld w;
  w.floor();
  Problems& problems = w.world->problems();
  problems.set_sink({});
  SceneObject& car = w.car({}, 0, [](CarController& c, RigidBody&) {
    c.wheel_radius = 0;
    c.suspension_stiffness = -1;
  });
  w.seconds(2);
  EXPECT_EQ(problems.lines(), std::vector<std::string>{
                                  "/Car: CarController: wheelRadius 0 is not above zero, so it uses 0.33; "
                                  "suspensionStiffness -1 is not above zero, so it uses 20"});
  EXPECT_NEAR(height_above_floor(car), 0.0f, 0.01f) << "standing on the default wheels";
}

TEST(KitCarController, WithoutARigidBodyOrPhysicsItSaysWhyItHasNoWheels) {
  TypeRegistry registry;
  register_kits_types(registry);
  World bare(registry);
  bare.problems().set_sink({});
  bare.create_object("Car").add<CarController>();
  bare.frame(FrameTime::kFixedStep);
  bare.frame(FrameTime::kFixedStep);
  EXPECT_EQ(bare.problems().lines(),
            std::vector<std::string>{"/Car: CarController: the world has no physics, so the car has no wheels"});

  KitsWorld w;
  w.world->problems().set_sink({});
  SceneObject& car = w.world->create_object("Car");
  car.add<CarController>();
  w.seconds(1);
  EXPECT_EQ(w.world->problems().lines(),
            std::vector<std::string>{"/Car: CarController: no RigidBody on its object for the wheels to carry"});
  EXPECT_FALSE(w.physics->vehicle_state(car.id())->driving);
}

}  // namespace
}  // namespace fd::test

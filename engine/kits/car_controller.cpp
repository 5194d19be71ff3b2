/*
 * Turns driver input into steering, drive and brake values for the physics vehicle, and copies the
 * simulated wheels back onto their visual objects. The vehicle is registered under the object's id
 * in on_create and removed in on_destroy. In between, fixed_update measures the speed, refreshes
 * the settings and sends controls_for's result, while late_update reads the wheel state for
 * display. The steering angle persists between steps because the wheels turn at a limited rate.
 */
#include "engine/kits/car_controller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

constexpr float kKmhPerMps = 3.6f;
// Below this speed (m/s, about 2 km/h) the car counts as standing: throttle back reverses instead of
// braking, throttle forward drives instead of braking a backwards roll.
constexpr float kStandstill = 0.5f;

// 1 below the last tenth of `max_kmh`, falling to 0 at it.
float headroom(float kmh, float max_kmh) {
  // With a maximum of 120 the fade spans 12 km/h: 108 gives 1, 114 gives 0.5, and 120 or more
  // gives 0. The negated test also catches NaN, and a maximum of zero never reaches the division.
  if (!(max_kmh > 0)) return 0;
  return std::clamp((max_kmh - kmh) / (0.1f * max_kmh), 0.0f, 1.0f);
}

float move_towards(float from, float to, float max_step) {
  // `max_step` must not be negative, or the clamp's bounds would be the wrong way round.
  return from + std::clamp(to - from, -max_step, max_step);
}

}  // namespace

CarInput CarController::input() const { return combine(read_car_input(world().input()), buttons_); }

float CarController::forward_speed() const {
  const RigidBody* body = get_component<RigidBody>();
  return body ? dot(body->velocity, object().forward()) : 0.0f;
}

VehicleSettings CarController::vehicle_settings() const {
  const VehicleSettings fallback;
  VehicleSettings s;
  std::string problems;  // read every physics step: only a bad value costs a message
  // Copies a usable value to `out`; otherwise puts the default there and adds to `problems`, so
  // several bad fields end up in one message. Zero passes only where `zero_ok` allows it.
  auto take = [&](const char* name, float value, float& out, float def, bool zero_ok) {
    if (std::isfinite(value) && (value > 0 || (zero_ok && value == 0))) {
      out = value;
      return;
    }
    std::ostringstream one;
    one << (problems.empty() ? "" : "; ") << name << " " << value << " is not "
        << (zero_ok ? "zero or more" : "above zero") << ", so it uses " << def;
    problems += one.str();
    out = def;
  };
  take("wheelBase", wheel_base, s.wheel_base, fallback.wheel_base, true);
  take("trackWidth", track_width, s.track_width, fallback.track_width, true);
  take("wheelRadius", wheel_radius, s.wheel_radius, fallback.wheel_radius, false);
  take("suspensionRestLength", suspension_rest_length, s.suspension_rest_length, fallback.suspension_rest_length, false);
  take("suspensionStiffness", suspension_stiffness, s.suspension_stiffness, fallback.suspension_stiffness, false);
  take("suspensionDamping", suspension_damping, s.suspension_damping, fallback.suspension_damping, true);
  take("wheelFriction", wheel_friction, s.friction, fallback.friction, true);
  // Any finite height is accepted, negative included, since the axles may sit below the origin. A
  // non-finite one falls back without a message.
  s.axle_height = std::isfinite(axle_height) ? axle_height : fallback.axle_height;
  if (!problems.empty()) report_problem(problems);
  return s;
}

VehicleControls CarController::controls_for(const CarInput& in, float v, float dt) {
  float throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  // Share of the top speed, the same forwards and backwards. Without a positive maximum it is 0,
  // which avoids the division and keeps the full lock.
  const float pace = max_speed > 0 ? std::clamp(std::fabs(v * kKmhPerMps) / max_speed, 0.0f, 1.0f) : 0.0f;
  // For example, with a 35 degree lock, steer_at_top_speed 0.4 and half the top speed, the factor
  // is 1 - 0.6 * 0.5 = 0.7, so the lock is 24.5 degrees.
  const float lock = max_steer_angle * (1 - (1 - std::clamp(steer_at_top_speed, 0.0f, 1.0f)) * pace);
  float steer = std::clamp(in.steer, -1.0f, 1.0f) * lock;
  // At 150 degrees per second, a step of 0.02 s turns the wheels by at most 3 degrees. A negative
  // steer_speed counts as 0 and freezes them where they are.
  steer_degrees_ = move_towards(steer_degrees_, steer, std::max(steer_speed, 0.0f) * dt);
  VehicleControls c;
  c.steer_degrees = steer_degrees_;
  float kmh = v * kKmhPerMps;
  if (throttle > 0) {
    // Throttle against the direction of roll brakes until the car is within the standstill band;
    // inside it the same throttle starts to drive.
    if (v < -kStandstill) c.brake_force = brake_force * throttle;
    else c.drive_force = engine_force * throttle * headroom(kmh, max_speed);
  } else if (throttle < 0) {
    if (v > kStandstill) c.brake_force = brake_force * -throttle;
    else c.drive_force = engine_force * throttle * headroom(-kmh, max_reverse_speed);
  }
  return c;
}

void CarController::remember_wheel_rest() {
  // Entries match `wheels` by index and are recorded once. Recording one again after late_update
  // has turned the wheel would bake steering and spin into its rest rotation. An empty reference
  // gets identity to keep the indices aligned.
  while (wheel_rest_.size() < wheels.size()) {
    const SceneObject* w = get(wheels[wheel_rest_.size()]);
    wheel_rest_.push_back(w ? w->local_rotation() : Quat::identity());
  }
}

void CarController::on_create() {
  remember_wheel_rest();
  auto* physics = world().system<PhysicsWorld>();
  if (!physics) {
    report_problem("the world has no physics, so the car has no wheels");
    return;
  }
  if (!get_component<RigidBody>()) report_problem("no RigidBody on its object for the wheels to carry");
  physics->set_vehicle(object().id(), vehicle_settings());
  // The car stands braked until the first fixed_update replaces these controls.
  physics->set_vehicle_controls(object().id(), parked());
}

void CarController::on_disable() {
  // Steering starts from straight ahead when the controller is enabled again, matching the zero
  // angle that parked() sends.
  steer_degrees_ = 0;
  speed = forward_speed() * kKmhPerMps;
  if (auto* physics = world().system<PhysicsWorld>()) physics->set_vehicle_controls(object().id(), parked());
}

void CarController::on_destroy() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->remove_vehicle(object().id());
}

void CarController::fixed_update() {
  auto* physics = world().system<PhysicsWorld>();
  if (!physics) return;
  float v = forward_speed();
  speed = v * kKmhPerMps;
  // Sent again every step, so a field changed while the game runs takes effect at the next one.
  physics->set_vehicle(object().id(), vehicle_settings());
  // Without a driver the empty input still goes through controls_for, so the wheels swing back to
  // straight at steer_speed instead of jumping.
  physics->set_vehicle_controls(object().id(), controls_for(accepts_input ? input() : CarInput{}, v, FrameTime::kFixedStep));
}

void CarController::late_update() {
  const PhysicsWorld* physics = world().system<PhysicsWorld>();
  const VehicleState* state = physics ? physics->vehicle_state(object().id()) : nullptr;
  // While they wait under a kinematic body the wheels have no pose of their own: their objects
  // stay as they are.
  if (!state || !state->driving) return;
  // Picks up wheel objects added since the last call before their rotations are overwritten below,
  // and makes wheel_rest_ long enough for the loop's index.
  remember_wheel_rest();
  for (size_t i = 0; i < wheels.size() && i < state->wheels.size(); ++i) {
    SceneObject* w = get(wheels[i]);
    if (!w) continue;
    const WheelState& ws = state->wheels[i];
    w->set_local_position(ws.centre);
    // Applied right to left: the rest rotation, then the roll about the axle, then the steering
    // about the vertical. Swapping the last two would leave the roll axis unsteered, and a turned
    // wheel would wobble.
    w->set_local_rotation(Quat::axis_angle(Vec3::up(), ws.steer_degrees) *
                          Quat::axis_angle(Vec3::right(), ws.spin_degrees) * wheel_rest_[i]);
  }
}

void CarController::describe(TypeBuilder<CarController>& t) {
  // vehicle_settings() spells several of these names in its messages, so a renamed field has to
  // change there too.
  t.field("engineForce", &CarController::engine_force)
      .field("brakeForce", &CarController::brake_force)
      .field("maxSteerAngle", &CarController::max_steer_angle)
      .field("steerAtTopSpeed", &CarController::steer_at_top_speed)
      .field("steerSpeed", &CarController::steer_speed)
      .field("maxSpeed", &CarController::max_speed)
      .field("maxReverseSpeed", &CarController::max_reverse_speed)
      .field("acceptsInput", &CarController::accepts_input)
      .field("wheelBase", &CarController::wheel_base)
      .field("trackWidth", &CarController::track_width)
      .field("axleHeight", &CarController::axle_height)
      .field("wheelRadius", &CarController::wheel_radius)
      .field("suspensionRestLength", &CarController::suspension_rest_length)
      .field("suspensionStiffness", &CarController::suspension_stiffness)
      .field("suspensionDamping", &CarController::suspension_damping)
      .field("wheelFriction", &CarController::wheel_friction)
      .field("wheels", &CarController::wheels)
      .field("speed", &CarController::speed);
}

}  // namespace fd

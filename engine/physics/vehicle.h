#pragma once
// A four-wheeled vehicle as the physics world carries it: wheels on springs under a dynamic rigid
// body, each wheel a ray down from the top of its suspension that finds the ground and pushes back.
// Everything is in the body object's own space: its origin is the centre of mass, +z forward, +y up,
// +x right. Wheels are numbered front-left, front-right, rear-left, rear-right; the front ones steer
// and drive, all four brake.
#include <array>

#include "engine/core/vec3.h"

namespace fd {

struct VehicleSettings {
  float wheel_base = 2.6f;       // m, front axle to rear axle, centred on the origin
  float track_width = 1.55f;     // m, between the left and right wheel centres
  // m, wheel centres above the origin with the springs at rest length. The loaded springs are 12 cm
  // shorter, so with the other defaults the wheels then touch the ground right under the origin.
  float axle_height = 0.21f;
  float wheel_radius = 0.33f;    // m
  float suspension_rest_length = 0.3f;  // m, spring length with no load
  // Spring force per kilogram of vehicle per metre of compression (1/s²). With four wheels the
  // springs settle g / (4 * stiffness) below rest length: 12 cm at 20.
  float suspension_stiffness = 20;
  // Damper force per kilogram of vehicle per m/s of spring speed (1/s); sqrt(stiffness) is critical.
  float suspension_damping = 3.5f;
  // Tyre grip: the most force a wheel takes along the ground per newton of load on it.
  float friction = 1.2f;
  bool operator==(const VehicleSettings&) const = default;
};

// What drives the wheels, held from step to step until changed.
struct VehicleControls {
  float drive_force = 0;    // N, shared by the front wheels; negative drives backwards
  float brake_force = 0;    // N, at most, shared by all four wheels; 0 lets them roll freely
  float steer_degrees = 0;  // of the front wheels; positive turns right
  bool operator==(const VehicleControls&) const = default;
};

struct WheelState {
  Vec3 centre;              // the body object's space
  float steer_degrees = 0;  // positive: turned right
  float spin_degrees = 0;   // about its axle, [0, 360); grows as it rolls forwards
  bool on_ground = false;
};

struct VehicleState {
  // The wheels carry the body (it takes part in physics as a dynamic body); false while they wait.
  bool driving = false;
  std::array<WheelState, 4> wheels;
};

// Top of the wheel's suspension in the body object's space.
inline Vec3 wheel_hardpoint(const VehicleSettings& s, int wheel) {
  float x = (wheel % 2 == 0 ? -0.5f : 0.5f) * s.track_width;
  float z = (wheel < 2 ? 0.5f : -0.5f) * s.wheel_base;
  return {x, s.axle_height + s.suspension_rest_length, z};
}

}  // namespace fd

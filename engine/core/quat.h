#pragma once
// Rotations as unit quaternions, with the game's angle conventions (degrees):
//   heading: about world +y, 0 faces +z, 90 faces +x (clockwise seen from above);
//   pitch:   about the object's own x axis, positive looks down;
//   Euler (x, y, z): roll by z, then pitch by x, then heading by y, each about the world axes.
#include "engine/core/vec3.h"

namespace fd {

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  constexpr Quat() = default;
  constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

  static constexpr Quat identity() { return {}; }
  static Quat axis_angle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  static Quat from_heading(float degrees) { return axis_angle(Vec3::up(), degrees); }
  // Turn that points +z along `forward`, keeping the world's up (no roll). A zero direction gives identity.
  static Quat look_rotation(Vec3 forward);

  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {w, -x, -y, -z}; }

  // Euler degrees in (-180, 180] for y and z, [-90, 90] for x.
  Vec3 to_euler() const;
  float heading() const;  // of the forward direction, (-180, 180]
  float pitch() const;    // of the forward direction, positive down

  Vec3 forward() const { return rotate(Vec3::forward()); }
  Vec3 right() const { return rotate(Vec3::right()); }
  Vec3 up() const { return rotate(Vec3::up()); }
};

Quat normalize(Quat q);
// Shortest-arc interpolation, t in [0, 1].
Quat slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angle_between(Quat a, Quat b);

}  // namespace fd

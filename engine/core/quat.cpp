#include "engine/core/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fd {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad = 180.0f / std::numbers::pi_v<float>;

// (-180, 180], with values within a hair of -180 reported as 180 so round trips stay stable.
float wrap_degrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a <= -180.0f + 1e-4f) a += 360.0f;
  if (a > 180.0f + 1e-4f) a -= 360.0f;
  return a;
}
}  // namespace

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  Vec3 n = fd::normalize(axis);
  float half = degrees * kDeg * 0.5f;
  float s = std::sin(half);
  return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
  return axis_angle(Vec3::up(), d.y) * axis_angle(Vec3::right(), d.x) * axis_angle(Vec3::forward(), d.z);
}

Quat Quat::look_rotation(Vec3 forward) {
  Vec3 f = fd::normalize(forward);
  if (length(f) == 0.0f) return identity();
  float heading = std::atan2(f.x, f.z) * kRad;
  float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad;
  return euler(Vec3{pitch, heading, 0});
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Vec3 Quat::to_euler() const {
  // Rotation matrix R = Ry * Rx * Rz; read the angles off its entries.
  float m12 = 2 * (y * z - w * x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sx) * kRad;
  float ay, az;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    ay = std::atan2(m02, m22) * kRad;
    az = std::atan2(m10, m11) * kRad;
  } else {
    // Looking straight up or down: heading and roll share one axis; put it all in heading.
    float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    ay = std::atan2(-m20, m00) * kRad;
    az = 0;
  }
  return {ax, wrap_degrees(ay), wrap_degrees(az)};
}

float Quat::heading() const {
  Vec3 f = forward();
  return wrap_degrees(std::atan2(f.x, f.z) * kRad);
}

float Quat::pitch() const {
  return -std::asin(std::clamp(forward().y, -1.0f, 1.0f)) * kRad;
}

Quat normalize(Quat q) {
  float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (n < 1e-8f) return Quat::identity();
  return {q.w / n, q.x / n, q.y / n, q.z / n};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d < 0) { b = {-b.w, -b.x, -b.y, -b.z}; d = -d; }
  if (d > 0.9995f) {
    return normalize({a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

float angle_between(Quat a, Quat b) {
  // atan2 of the relative turn stays precise for tiny angles, where acos of a dot product near 1 does not.
  Quat r = a.inverse() * b;
  float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(v, std::fabs(r.w)) * kRad;
}

}  // namespace fd

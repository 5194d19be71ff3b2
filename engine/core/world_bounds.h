#pragma once
// How far from the origin the world reaches, and how far an object may be scaled. The town fits in
// a few kilometres; beyond these a float position has lost its centimetres and the navigation grid
// would need more cells than any machine holds. Scene files are refused past them, and the bake
// refuses surfaces past them.
#include <cmath>

#include "engine/core/vec3.h"

namespace fd {

// Metres along each axis, either side of the origin.
inline constexpr float kWorldHalfExtent = 10000.0f;
// The magnitude of each scale component (a negative component mirrors, which is fine).
inline constexpr float kMinScale = 1e-4f;
inline constexpr float kMaxScale = 1e4f;

// True when every coordinate is finite and within kWorldHalfExtent of the origin.
inline bool inside_world(Vec3 p) {
  return std::fabs(p.x) <= kWorldHalfExtent && std::fabs(p.y) <= kWorldHalfExtent &&
         std::fabs(p.z) <= kWorldHalfExtent;
}

// True when every component's magnitude is within [kMinScale, kMaxScale] (NaN is not).
inline bool scale_in_range(Vec3 s) {
  auto ok = [](float v) { return std::fabs(v) >= kMinScale && std::fabs(v) <= kMaxScale; };
  return ok(s.x) && ok(s.y) && ok(s.z);
}

}  // namespace fd

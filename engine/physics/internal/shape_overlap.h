#pragma once
// Exact overlap of two primitive shapes placed in the world: boxes (turned any way), spheres and
// upright-in-their-own-frame capsules. Touching is not overlapping: shapes must share some volume.
// Used by the trigger space, where an exact answer per pair is cheaper than a general contact solver.
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/physics/shape_desc.h"

namespace fd {

struct PlacedShape {
  ShapeKind kind = ShapeKind::Box;  // Box, Sphere or Capsule
  Vec3 centre;        // world
  Quat rotation;      // world; a capsule's segment runs along its turned y axis
  Vec3 half_extents;  // box
  float radius = 0;   // sphere, capsule
  float half_segment = 0;  // capsule: half the length of its core segment (height / 2 - radius)
  Vec3 aabb_min, aabb_max;
};

// Places a shape description (its center offset included) at an object's pose.
PlacedShape place(const ShapeDesc& shape, Vec3 position, Quat rotation);
bool overlaps(const PlacedShape& a, const PlacedShape& b);

}  // namespace fd

#pragma once
// Triangle meshes as the CPU builds them: the built-in shapes, and the merged batches of static
// geometry. No graphics API here.
//
// Winding: seen from outside, a triangle's corners run clockwise, so cross(b - a, c - a) points out
// of the surface in our left-handed frame (+x right, +y up, +z forward). The renderer tells the GPU
// which way is front once, where it sets up its state.
#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"

namespace fd {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;   // unit length
  // Where the material's pattern (stripes, checks, dots) is evaluated: metres in the object's own
  // frame, so a pattern keeps its size on a scaled object and stays put on a moving one.
  Vec3 pattern;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  Vec3 bounds_min, bounds_max;    // of the vertex positions
  float bounds_radius = 0;        // of the sphere about the bounds' centre that holds every vertex

  size_t triangle_count() const { return indices.size() / 3; }
  // Recomputes the bounds from the vertices.
  void compute_bounds();
};

}  // namespace fd

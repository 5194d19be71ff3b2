#pragma once
// Triangles for a static mesh collider, in the collider's object space (metres, before the object's
// scale). The renderer's primitive meshes are fed in through this, so physics never depends on them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/core/vec3.h"

namespace fd {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise or not: both faces collide

  size_t triangle_count() const { return indices.size() / 3; }
  // Ok, or what is wrong: no triangles, a count that is not a multiple of three, an index past the
  // last vertex, a vertex that is not a finite number.
  Status check() const;
};

}  // namespace fd

/*
 * Checks that a mesh's index and vertex lists can be read as triangles, and reports the first
 * problem found as an error.
 */
#include "engine/physics/internal/triangle_mesh.h"

#include <cmath>

namespace fd {

Status TriangleMesh::check() const {
  // Zero divides by three, so an empty list would pass the next test.
  if (indices.empty()) return Status::error("the mesh has no triangles");
  if (indices.size() % 3 != 0) {
    return Status::error("the mesh has " + std::to_string(indices.size()) + " indices, not three per triangle");
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return Status::error("index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) + " of " +
                           std::to_string(vertices.size()));
    }
  }
  // Covers vertices that no triangle names as well.
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return Status::error("vertex " + std::to_string(i) + " is not a finite point");
    }
  }
  return Status::ok();
}

}  // namespace fd

#pragma once
// One collision shape as the physics spaces build it: a collider's fields with the object's scale
// already applied. Kept separate from the component so that the spaces never see components.
#include <memory>

#include "engine/core/vec3.h"
#include "engine/physics/internal/triangle_mesh.h"

namespace fd {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;                    // offset from the object's origin, in its rotated frame, metres
  Vec3 half_extents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, end to end along its y axis (at least 2 * radius)
  std::shared_ptr<const TriangleMesh> mesh;  // mesh: checked, in object space
  Vec3 mesh_scale = Vec3::one();  // mesh: the object's scale, applied to every vertex

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace fd

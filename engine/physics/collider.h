#pragma once
// A collision shape on an object: solid (static geometry, or the shape of the object's RigidBody) or
// a trigger volume that reports bodies entering, staying in and leaving it. Sizes are in the object's
// own space and grow with its scale. One class for every shape, so that scenes and the console name
// it the same way whatever its shape:
//   {"type": "Collider", "shape": "box", "size": [4, 1, 4]}
//   {"type": "Collider", "shape": "sphere", "radius": 1.5, "isTrigger": true}
//   {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}
//   {"type": "Collider", "shape": "mesh", "mesh": "ramp"}   (static only; from the mesh source)
// A collider whose fields cannot make a shape (unknown shape name, a size that is not above zero, a
// mesh that is missing or broken) is left out of physics with a message naming the object and the
// reason, until its fields are fixed.
#include <memory>
#include <string>

#include "engine/core/status.h"
#include "engine/physics/shape_desc.h"
#include "engine/physics/internal/triangle_mesh.h"
#include "engine/scene/world.h"

namespace fd {

class Collider : public Component {
 public:
  std::string shape = "box";  // "box", "sphere", "capsule" or "mesh"
  bool is_trigger = false;
  Vec3 center;               // of the shape, from the object's origin, metres
  Vec3 size = Vec3::one();   // box: edge lengths
  float radius = 0.5f;       // sphere, capsule; scaled by the largest scale (across x and z for a capsule)
  float height = 2.0f;       // capsule, end to end along the object's y axis; at least 2 * radius
  MeshAsset mesh;            // mesh: a mesh by name, looked up through PhysicsWorld::set_mesh_source

  // Triangles for a mesh collider made in code; they take precedence over `mesh`. Checked when the
  // collider is next built.
  void set_triangles(std::shared_ptr<const TriangleMesh> triangles) { triangles_ = std::move(triangles); }
  const std::shared_ptr<const TriangleMesh>& triangles() const { return triangles_; }

  // The shape with `object_scale` applied, or why the fields make none. A mesh shape needs its
  // triangles set (the physics world fetches named ones before asking).
  Status make_shape(Vec3 object_scale, ShapeDesc& out) const;

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<Collider>& t);

 private:
  friend class PhysicsWorld;
  std::shared_ptr<const TriangleMesh> triangles_;
  std::string triangles_from_;  // the mesh name triangles_ came from, when fetched by name
  // Checking a mesh walks all of it: done once per set of triangles.
  mutable const TriangleMesh* checked_ = nullptr;
  mutable std::string triangles_problem_;
};

}  // namespace fd

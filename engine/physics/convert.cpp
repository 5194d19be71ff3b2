/*
 * Turns a list of shape descriptions into one Bullet shape whose raw pointers all lead to memory
 * held by the same BulletShape. Each description goes through add_part, which stores the new shape
 * in `parts` and returns a borrowed pointer; meshes branch off to add_mesh, which also fills the
 * vertex, index and array stores. The root is then either that single part or a compound placing
 * each part at its centre.
 */
#include "engine/physics/internal/convert.h"

#include <algorithm>
#include <cassert>

namespace fd {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "mesh vertices are handed to Bullet as packed floats");

btCollisionShape* add_mesh(BulletShape& out, const ShapeDesc& d) {
  assert(d.mesh && "a mesh shape without triangles");
  // Bullet reads the arrays in place: keep scaled copies alive beside the shape.
  std::vector<Vec3>& v = out.vertices.emplace_back();
  v.reserve(d.mesh->vertices.size());
  for (Vec3 p : d.mesh->vertices) v.push_back(scale(p, d.mesh_scale));
  // Later meshes may regrow the outer vectors, but that moves the inner ones without moving their
  // buffers, so the addresses given to Bullet stay valid.
  std::vector<int>& idx = out.indices.emplace_back(d.mesh->indices.begin(), d.mesh->indices.end());
  btIndexedMesh part;
  part.m_numTriangles = int(idx.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(idx.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = int(v.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(v.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto array = std::make_unique<btTriangleIndexVertexArray>();
  array->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
  out.arrays.push_back(std::move(array));
  out.parts.push_back(std::move(shape));
  return out.parts.back().get();
}

btCollisionShape* add_part(BulletShape& out, const ShapeDesc& d, float box_margin) {
  std::unique_ptr<btCollisionShape> s;
  switch (d.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(to_bt(d.half_extents));
      float smallest = std::min({d.half_extents.x, d.half_extents.y, d.half_extents.z});
      // With a margin of 0.04 and a smallest half extent of 0.02, the box gets 0.01.
      box->setMargin(std::min(box_margin, smallest * 0.5f));
      s = std::move(box);
      break;
    }
    case ShapeKind::Sphere: s = std::make_unique<btSphereShape>(d.radius); break;
    case ShapeKind::Capsule: {
      // Bullet's capsule height excludes the caps: height 1.8 with radius 0.3 gives 1.2, and a
      // height under two radii gives 0, a sphere.
      float cylinder = std::max(0.0f, d.height - 2 * d.radius);
      s = std::make_unique<btCapsuleShape>(d.radius, cylinder);
      break;
    }
    case ShapeKind::Mesh: return add_mesh(out, d);
  }
  // Meshes returned above, so one non-mesh part is enough to set this.
  out.has_volume = true;
  out.parts.push_back(std::move(s));
  return out.parts.back().get();
}

}  // namespace

std::unique_ptr<BulletShape> make_bullet_shape(std::span<const ShapeDesc> shapes, float box_margin) {
  auto out = std::make_unique<BulletShape>();
  if (shapes.empty()) {
    out->parts.push_back(std::make_unique<btEmptyShape>());
    out->root = out->parts.back().get();
    return out;
  }
  // add_part ignores the centre, so an off-origin shape needs the compound even when alone.
  if (shapes.size() == 1 && shapes[0].center == Vec3::zero()) {
    out->root = add_part(*out, shapes[0], box_margin);
    return out;
  }
  auto compound = std::make_unique<btCompoundShape>(true, int(shapes.size()));
  for (const ShapeDesc& d : shapes) {
    btTransform local = btTransform::getIdentity();
    local.setOrigin(to_bt(d.center));
    compound->addChildShape(local, add_part(*out, d, box_margin));
  }
  out->parts.push_back(std::move(compound));
  out->root = out->parts.back().get();
  return out;
}

}  // namespace fd

#pragma once
// Private to engine/physics, included by its .cpp files only: the one place where our types meet
// Bullet's. Vectors and rotations convert one to one (Bullet's quaternions are (x, y, z, w)); the
// handedness of our frame does not matter to Bullet, which only sees numbers.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/pose.h"
#include "engine/physics/shape_desc.h"

namespace fd {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 to_fd(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_fd(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform to_bt(const Pose& p) { return btTransform(to_bt(p.rotation), to_bt(p.position)); }
inline Pose to_fd(const btTransform& t) { return {to_fd(t.getOrigin()), to_fd(t.getRotation())}; }

// A Bullet shape built from shape descriptions, owning everything it points at (child shapes, the
// triangle arrays a mesh shape reads in place).
struct BulletShape {
  btCollisionShape* root = nullptr;
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // root among them
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
  std::vector<std::vector<Vec3>> vertices;  // scaled copies the arrays read
  std::vector<std::vector<int>> indices;
  bool has_volume = false;  // false: empty, or only meshes (no mass properties)
};

// One shape used directly when it sits at the origin; otherwise a compound. No shapes: an empty shape.
// `box_margin`: Bullet rounds box edges by their margin (a thin one is capped at half the box's
// smallest half extent).
std::unique_ptr<BulletShape> make_bullet_shape(std::span<const ShapeDesc> shapes, float box_margin);

}  // namespace fd

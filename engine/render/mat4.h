#pragma once
// 4 x 4 and 3 x 3 matrices in the layout the GPU takes (column-major: m[column * 4 + row]), for
// handing transforms between the renderer's files. Positions and directions stay Vec3; matrices
// exist only where many points share one transform.
#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace fd {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  // Scale, then rotate, then move: the local-to-parent transform of a scene object.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }
  Vec3 transform_point(Vec3 p) const;
  Vec3 transform_direction(Vec3 d) const;  // ignores the translation
  Vec4 transform(Vec4 v) const;
  Vec3 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  // Negative for a mirroring transform, which turns the winding of every triangle around.
  float determinant3() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 inverse(const Mat4& a);

struct Mat3 {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // column-major
  Vec3 transform(Vec3 v) const;
};

// Turns surface normals the way `model` turns surfaces (the inverse transpose of its 3 x 3 part).
Mat3 normal_matrix(const Mat4& model);

}  // namespace fd

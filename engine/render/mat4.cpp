/*
 * Matrix arithmetic for the renderer, on plain column-major arrays. Products and transforms are
 * written out by hand, while the inverses go through glm, whose matrices have the same memory
 * layout and so are copied across without transposing. Vectors are columns, so in a * b the
 * right-hand matrix acts first.
 */
#include "engine/render/mat4.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace fd {
namespace {

glm::mat4 to_glm(const Mat4& a) { return glm::make_mat4(a.m); }

Mat4 from_glm(const glm::mat4& g) {
  Mat4 out;
  std::memcpy(out.m, glm::value_ptr(g), sizeof out.m);
  return out;
}

}  // namespace

// The columns are the rotated axes, each stretched by its own scale, followed by the position.
Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
  Vec3 x = q.right() * s.x, y = q.up() * s.y, z = q.forward() * s.z;
  Mat4 out;
  float* m = out.m;
  m[0] = x.x, m[1] = x.y, m[2] = x.z, m[3] = 0;
  m[4] = y.x, m[5] = y.y, m[6] = y.z, m[7] = 0;
  m[8] = z.x, m[9] = z.y, m[10] = z.z, m[11] = 0;
  m[12] = p.x, m[13] = p.y, m[14] = p.z, m[15] = 1;
  return out;
}

// Takes w as 1 and drops the resulting w, so it suits affine matrices; a projection needs
// transform() and a divide by w.
Vec3 Mat4::transform_point(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transform_direction(Vec3 d) const {
  return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
          m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Vec4 Mat4::transform(Vec4 v) const {
  Vec4 r;
  r.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w;
  r.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w;
  r.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w;
  r.w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w;
  return r;
}

// The signed volume spanned by the three axes: a scale of (-1, 1, 1) gives -1.
float Mat4::determinant3() const { return dot(column(0), cross(column(1), column(2))); }

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + r] * b.m[c * 4 + k];
      out.m[c * 4 + r] = sum;
    }
  }
  return out;
}

// The matrix must be invertible; a scale of 0 on one axis makes the determinant 0.
Mat4 inverse(const Mat4& a) { return from_glm(glm::inverse(to_glm(a))); }

Vec3 Mat3::transform(Vec3 v) const {
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

// For a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched
// surface. Lengths change, so results need normalizing. The model must not have a zero scale.
Mat3 normal_matrix(const Mat4& model) {
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(to_glm(model))));
  Mat3 out;
  std::memcpy(out.m, glm::value_ptr(n), sizeof out.m);
  return out;
}

}  // namespace fd

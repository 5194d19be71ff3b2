#include "engine/render/camera_math.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/camera.h"

namespace fd {
namespace {

Mat4 from_glm(const glm::mat4& g) {
  Mat4 out;
  std::memcpy(out.m, glm::value_ptr(g), sizeof out.m);
  return out;
}

}  // namespace

Lens lens_of(const Camera& camera) {
  Lens lens;
  lens.fov = camera.fov;
  lens.near_clip = camera.near_clip;
  lens.far_clip = camera.far_clip;
  lens.orthographic = camera.orthographic;
  lens.size = camera.size;
  return lens;
}

Mat4 view_matrix(Vec3 position, Quat rotation) {
  // The inverse of "rotate, then move": the transposed rotation applied to the offset from the eye.
  Vec3 r = rotation.right(), u = rotation.up(), f = rotation.forward();
  Mat4 v;
  v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -dot(r, position);
  v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -dot(u, position);
  v.at(2, 0) = f.x, v.at(2, 1) = f.y, v.at(2, 2) = f.z, v.at(2, 3) = -dot(f, position);
  return v;
}

Mat4 projection_matrix(const Lens& lens, float aspect) {
  aspect = aspect > 1e-6f ? aspect : 1.0f;
  float near_clip = std::max(lens.near_clip, 1e-4f);
  float far_clip = std::max(lens.far_clip, near_clip * 1.001f);
  if (lens.orthographic) {
    float h = std::max(lens.size, 1e-4f), w = h * aspect;
    return from_glm(glm::orthoLH_NO(-w, w, -h, h, near_clip, far_clip));
  }
  float fov = std::clamp(lens.fov, 1.0f, 179.0f);
  return from_glm(glm::perspectiveLH_NO(glm::radians(fov), aspect, near_clip, far_clip));
}

ScreenPoint project_to_screen(const Mat4& view_projection, Vec3 world, int width, int height) {
  Vec4 clip = view_projection.transform({world.x, world.y, world.z, 1});
  ScreenPoint p;
  // With a perspective lens w is the distance along the view axis; an orthographic one keeps w = 1,
  // and its depth is read back from z.
  bool ortho = view_projection.at(3, 3) == 1 && view_projection.at(3, 2) == 0;
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  p.ndc_z = clip.z / w;
  p.depth = ortho ? (p.ndc_z >= -1 ? 1.0f : -1.0f) : clip.w;
  p.x = (clip.x / w * 0.5f + 0.5f) * float(width);
  p.y = (0.5f - clip.y / w * 0.5f) * float(height);
  return p;
}

Frustum frustum_of(const Mat4& m) {
  // Each plane is the fourth row of the matrix plus or minus one of the others (clip-space bounds
  // -w <= x, y, z <= w).
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 w = row(3);
  Frustum f;
  int k = 0;
  for (int r = 0; r < 3; ++r) {
    Vec4 a = row(r);
    f.planes[k++] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
    f.planes[k++] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
  }
  for (Vec4& p : f.planes) {
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
  }
  return f;
}

bool Frustum::sees_sphere(Vec3 c, float radius) const {
  for (const Vec4& p : planes) {
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  }
  return true;
}

Mat4 shadow_view_projection(Vec3 light_direction, Vec3 centre, float radius, float reach, int map_size) {
  Vec3 dir = normalize(light_direction);
  if (length(dir) == 0) dir = {0, -1, 0};
  Quat turn = Quat::look_rotation(dir);
  // Snap the centre to the texel grid of the light's view.
  float texel = 2 * radius / float(std::max(map_size, 1));
  Vec3 r = turn.right(), u = turn.up();
  float cx = std::floor(dot(centre, r) / texel) * texel, cy = std::floor(dot(centre, u) / texel) * texel;
  Vec3 snapped = r * cx + u * cy + dir * dot(centre, dir);
  Vec3 eye = snapped - dir * (radius + reach);
  Mat4 view = view_matrix(eye, turn);
  Mat4 proj = from_glm(glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + reach));
  return proj * view;
}

}  // namespace fd

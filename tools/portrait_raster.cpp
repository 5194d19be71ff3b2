#include "tools/portrait_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"

namespace pictures {
namespace {

using fd::Vec3;

struct ViewVertex {
  float sx, sy, depth;  // pixels, and metres along the view
  Vec3 normal;          // model frame, unit
  Vec3 pattern;         // metres in the part's own frame
};

// Sunlight from above the camera's right shoulder and a sky that is brighter above than below,
// close to the play scene's daylight.
const Vec3 kToSun = fd::normalize({0.35f, 0.75f, 0.6f});

// n: the model-frame normal, for the light; local_n: the part's own, for the pattern's plane.
Colour shade(const ModelPart& part, Vec3 n, Vec3 local_n, Vec3 pattern, Vec3 view_dir) {
  Colour base = part.colour;
  if (part.pattern != ModelPart::Pattern::None) {
    // As the game's shader: checks and dots lie in the plane of the surface (the pattern axis the
    // surface faces in its part's frame is dropped); stripes are bands up the part, none on its
    // top and bottom.
    const Vec3 q = pattern * part.pattern_scale;
    const Vec3 f{std::fabs(local_n.x), std::fabs(local_n.y), std::fabs(local_n.z)};
    const bool flat_y = f.y > f.x && f.y > f.z;
    const float u = f.x > f.y && f.x > f.z ? q.z : q.x, v = flat_y ? q.z : q.y;
    // +1 / -1 alternating at each whole number.
    auto square = [](float x) {
      const float t = std::fabs((x + 0.5f) * 0.5f - std::floor((x + 0.5f) * 0.5f) - 0.5f) * 2;
      return t > 0.5f ? 1.0f : -1.0f;
    };
    bool mark = false;
    switch (part.pattern) {
      case ModelPart::Pattern::Stripes:
        mark = !flat_y && square(q.y) > 0;
        break;
      case ModelPart::Pattern::Checks:
        mark = square(u) * square(v) > 0;
        break;
      case ModelPart::Pattern::Dots: {
        const float du = u - std::floor(u) - 0.5f, dv = v - std::floor(v) - 0.5f;
        mark = du * du + dv * dv < 0.3f * 0.3f;
        break;
      }
      case ModelPart::Pattern::None:
        break;
    }
    if (mark) base = part.pattern_colour;
  }
  float sun = std::max(0.0f, fd::dot(n, kToSun));
  float sky = 0.58f + 0.1f * n.y;
  // A little light round the rim so the silhouette stands off the backdrop.
  float rim = std::pow(1.0f - std::max(0.0f, -fd::dot(n, view_dir)), 3.0f) * 0.18f;
  float light = sky + 0.5f * sun + rim;
  return {std::min(1.0f, base.r * light), std::min(1.0f, base.g * light), std::min(1.0f, base.b * light), 1};
}

}  // namespace

ModelImage::ModelImage(int width, int height)
    : width_(width),
      height_(height),
      colour_(size_t(width) * size_t(height), Colour{0, 0, 0, 0}),
      depth_(size_t(width) * size_t(height), 0.0f) {}

void ModelImage::draw(const Model& model, const PortraitCamera& camera) {
  const Vec3 forward = fd::normalize(camera.target - camera.eye);
  const Vec3 right = fd::normalize(fd::cross(Vec3::up(), forward));
  const Vec3 up = fd::cross(forward, right);
  const float focal = 0.5f * float(height_) / std::tan(camera.fov_degrees * 3.14159265f / 360.0f);
  for (const ModelPart& part : model.parts) {
    const int index = fd::builtin_mesh_index(part.mesh);
    if (index < 0) continue;  // not a built-in shape: the game would not draw it either
    const fd::MeshData& mesh = fd::builtin_mesh(index, 0);
    std::vector<ViewVertex> view(mesh.vertices.size());
    std::vector<Vec3> world(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const fd::MeshVertex& v = mesh.vertices[i];
      Vec3 p = part.position + part.rotation.rotate(fd::scale(part.scale, v.position));
      // Normals go through the inverse of the scale.
      Vec3 n = fd::normalize(
          part.rotation.rotate({v.normal.x / part.scale.x, v.normal.y / part.scale.y, v.normal.z / part.scale.z}));
      Vec3 rel = p - camera.eye;
      float depth = fd::dot(rel, forward);
      world[i] = p;
      view[i] = {0.5f * float(width_) + focal * fd::dot(rel, right) / depth,
                 0.5f * float(height_) - focal * fd::dot(rel, up) / depth, depth, n, fd::scale(part.scale, v.pattern)};
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
      const Vec3 face = fd::cross(world[ib] - world[ia], world[ic] - world[ia]);
      if (fd::dot(face, camera.eye - world[ia]) <= 0) continue;  // faces away
      const ViewVertex &a = view[ia], &b = view[ib], &c = view[ic];
      if (a.depth < 0.05f || b.depth < 0.05f || c.depth < 0.05f) continue;
      const float area = (b.sx - a.sx) * (c.sy - a.sy) - (b.sy - a.sy) * (c.sx - a.sx);
      if (std::fabs(area) < 1e-9f) continue;
      const int x0 = std::max(0, int(std::floor(std::min({a.sx, b.sx, c.sx}))));
      const int x1 = std::min(width_ - 1, int(std::ceil(std::max({a.sx, b.sx, c.sx}))));
      const int y0 = std::max(0, int(std::floor(std::min({a.sy, b.sy, c.sy}))));
      const int y1 = std::min(height_ - 1, int(std::ceil(std::max({a.sy, b.sy, c.sy}))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const float px = float(x) + 0.5f, py = float(y) + 0.5f;
          float wa = ((b.sx - px) * (c.sy - py) - (b.sy - py) * (c.sx - px)) / area;
          float wb = ((c.sx - px) * (a.sy - py) - (c.sy - py) * (a.sx - px)) / area;
          float wc = 1 - wa - wb;
          if (wa < 0 || wb < 0 || wc < 0) continue;
          // Perspective-correct weights: interpolate over 1 / depth.
          const float inv = wa / a.depth + wb / b.depth + wc / c.depth;
          const float depth = 1 / inv;
          const size_t at = size_t(y) * size_t(width_) + size_t(x);
          if (depth_[at] != 0 && depth_[at] <= depth) continue;
          wa *= depth / a.depth;
          wb *= depth / b.depth;
          wc *= depth / c.depth;
          const Vec3 n = fd::normalize(a.normal * wa + b.normal * wb + c.normal * wc);
          const Vec3 pattern = a.pattern * wa + b.pattern * wb + c.pattern * wc;
          const Vec3 local_n = part.rotation.inverse().rotate(n);
          depth_[at] = depth;
          colour_[at] = shade(part, n, local_n, pattern, forward);
        }
      }
    }
  }
}

}  // namespace pictures

#include "engine/nav/internal/nav_geometry.h"

#include <algorithm>

#include "engine/nav/internal/fnv1a.h"

namespace fd {
namespace {

// Bumped whenever the bake makes a different mesh from the same input, so old cache files stop
// matching.
constexpr uint32_t kBakeFormat = 1;

// The convex hull in x and z (monotone chain), in order around it.
std::vector<Vec3> footprint_of(std::span<const Vec3> points) {
  std::vector<Vec3> p(points.begin(), points.end());
  std::sort(p.begin(), p.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  auto turn = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  std::vector<Vec3> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

int NavGeometry::add_vertex(Vec3 v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return int(vertices_.size() / 3 - 1);
}

void NavGeometry::add_triangle(Vec3 a, Vec3 b, Vec3 c, NavArea area) {
  int ia = add_vertex(a), ib = add_vertex(b), ic = add_vertex(c);
  triangles_.insert(triangles_.end(), {ia, ib, ic});
  areas_.push_back(area);
}

void NavGeometry::add_box(const std::array<Vec3, 8>& corners, NavArea area) {
  Vec3 centre;
  for (Vec3 c : corners) centre += c / 8.0f;
  int base = int(vertices_.size() / 3);
  for (Vec3 c : corners) add_vertex(c);
  // Each face: the four corners that share one bit value, in order around the face.
  for (int axis = 0; axis < 3; ++axis) {
    int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    for (int side = 0; side < 2; ++side) {
      int bit = side << axis;
      std::array<int, 4> f{bit, bit | u, bit | u | v, bit | v};
      Vec3 mid = (corners[f[0]] + corners[f[2]]) * 0.5f;
      Vec3 n = cross(corners[f[1]] - corners[f[0]], corners[f[2]] - corners[f[0]]);
      // The winding must face out whatever the box's handedness after scaling (a negative scale
      // mirrors it).
      if (dot(n, mid - centre) < 0) std::swap(f[1], f[3]);
      triangles_.insert(triangles_.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
      areas_.insert(areas_.end(), {area, area});
    }
  }
  if (area == NavArea::Obstacle) {
    Volume volume{footprint_of(corners), corners[0].y, corners[0].y};
    for (Vec3 c : corners) {
      volume.min_y = std::min(volume.min_y, c.y);
      volume.max_y = std::max(volume.max_y, c.y);
    }
    add_volume(std::move(volume));
  }
}

void NavGeometry::add_box(Vec3 centre, Vec3 size, NavArea area) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    corners[i] = centre + scale(size, sign);
  }
  add_box(corners, area);
}

void NavGeometry::add_volume(Volume volume) {
  if (volume.footprint.size() >= 3 && volume.max_y >= volume.min_y) volumes_.push_back(std::move(volume));
}

uint64_t NavGeometry::hash(const NavBakeSettings& s) const {
  Fnv1a h;
  h.add_value(kBakeFormat);
  for (float f : {s.cell_size, s.cell_height, s.agent_height, s.agent_radius, s.agent_max_climb, s.agent_max_slope,
                  s.region_min_size, s.region_merge_size, s.edge_max_length, s.edge_max_error,
                  s.detail_sample_distance, s.detail_sample_max_error})
    h.add_value(f);
  h.add_value(int32_t(s.verts_per_poly));
  h.add_value(uint8_t(s.filter_spans));
  // Counts go in before each array, so that moving a value from one array to the next changes the hash.
  h.add_value(uint64_t(vertices_.size()));
  h.add_span(vertices());
  h.add_value(uint64_t(triangles_.size()));
  h.add_span(triangles());
  h.add_span(areas());
  h.add_value(uint64_t(volumes_.size()));
  for (const Volume& v : volumes_) {
    h.add_value(uint64_t(v.footprint.size()));
    for (Vec3 p : v.footprint) h.add_value(std::array<float, 2>{p.x, p.z});
    h.add_value(std::array<float, 2>{v.min_y, v.max_y});
  }
  return h.value();
}

}  // namespace fd

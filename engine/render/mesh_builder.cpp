#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "engine/render/hand_mesh.h"

namespace fd {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
 public:
  uint32_t vertex(Vec3 p, Vec3 n) {
    mesh_.vertices.push_back({p, normalize(n), p});
    return uint32_t(mesh_.vertices.size() - 1);
  }
  uint32_t size() const { return uint32_t(mesh_.vertices.size()); }
  // Adds a triangle wound to face the way its corners' normals point; slivers of no area (where a
  // row of a lathe shrinks to a point) are left out.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    Vec3 face = cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (length(face) < 1e-9f) return;
    if (dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  MeshData finish() {
    mesh_.compute_bounds();
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

// A ring of a surface of revolution about y: radius, height, and the normal's radial and up parts.
struct Row {
  float r, y, nr, ny;
};

// Sweeps consecutive rows around the y axis. A hard edge is two lathes that share a row's position
// with different normals.
void lathe(Builder& b, const std::vector<Row>& rows, int segments) {
  uint32_t base = b.size();
  uint32_t stride = uint32_t(segments) + 1;  // the seam vertex is repeated
  for (const Row& row : rows) {
    for (int i = 0; i <= segments; ++i) {
      float phi = 2 * kPi * float(i % segments) / float(segments);
      float c = std::cos(phi), s = std::sin(phi);
      b.vertex({row.r * c, row.y, row.r * s}, {row.nr * c, row.ny, row.nr * s});
    }
  }
  for (uint32_t j = 0; j + 1 < rows.size(); ++j) {
    for (uint32_t i = 0; i < uint32_t(segments); ++i) {
      uint32_t a = base + j * stride + i;
      b.quad(a, a + 1, a + stride + 1, a + stride);
    }
  }
}

// Rows of a sphere of radius 0.5 from polar angle t0 to t1, lifted by `lift`.
void sphere_rows(std::vector<Row>& rows, float t0, float t1, int count, float lift) {
  for (int j = 0; j <= count; ++j) {
    float t = t0 + (t1 - t0) * float(j) / float(count);
    float s = std::sin(t), c = std::cos(t);
    if (std::fabs(s) < 1e-6f) s = 0;  // the poles are exact points, so their slivers are dropped
    rows.push_back({0.5f * s, 0.5f * c + lift, s, c});
  }
}

// The square face of a unit cube that faces `n`, spanned by u and v.
struct Face {
  Vec3 n, u, v;
};
constexpr Face kCubeFaces[] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

float clampf(float x, float lo, float hi) { return std::max(lo, std::min(hi, x)); }

}  // namespace

void MeshData::compute_bounds() {
  bounds_radius = 0;
  if (vertices.empty()) {
    bounds_min = bounds_max = Vec3{};
    return;
  }
  bounds_min = bounds_max = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    bounds_min = {std::min(bounds_min.x, v.position.x), std::min(bounds_min.y, v.position.y),
                  std::min(bounds_min.z, v.position.z)};
    bounds_max = {std::max(bounds_max.x, v.position.x), std::max(bounds_max.y, v.position.y),
                  std::max(bounds_max.z, v.position.z)};
  }
  Vec3 centre = (bounds_min + bounds_max) * 0.5f;
  for (const MeshVertex& v : vertices) bounds_radius = std::max(bounds_radius, distance(v.position, centre));
}

MeshData build_box() {
  Builder b;
  for (const Face& f : kCubeFaces) {
    Vec3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
    uint32_t i0 = b.vertex(c - u - v, f.n), i1 = b.vertex(c + u - v, f.n);
    uint32_t i2 = b.vertex(c + u + v, f.n), i3 = b.vertex(c - u + v, f.n);
    b.quad(i0, i1, i2, i3);
  }
  return b.finish();
}

MeshData build_rounded_box(float radius, int segments) {
  assert(radius > 0 && radius <= 0.5f && segments >= 1);
  // Grid lines of each face: dense across the rounded strips (even steps of the normal's angle), one
  // flat span between them. Every face uses the same lines, so neighbouring faces meet exactly.
  std::vector<float> lines;
  for (int i = 0; i <= segments; ++i) {
    float phi = kPi / 4 * float(segments - i) / float(segments);
    lines.push_back(-0.5f + radius - radius * std::tan(phi));
  }
  if (radius < 0.5f - 1e-6f) lines.push_back(0.5f - radius);
  for (int i = segments - 1; i >= 0; --i) lines.push_back(-lines[size_t(i)]);
  float inner = 0.5f - radius;
  Builder b;
  uint32_t n = uint32_t(lines.size());
  for (const Face& f : kCubeFaces) {
    uint32_t base = b.size();
    for (float lv : lines) {
      for (float lu : lines) {
        Vec3 p = f.n * 0.5f + f.u * lu + f.v * lv;
        Vec3 core{clampf(p.x, -inner, inner), clampf(p.y, -inner, inner), clampf(p.z, -inner, inner)};
        Vec3 normal = normalize(p - core);
        b.vertex(core + normal * radius, normal);
      }
    }
    for (uint32_t j = 0; j + 1 < n; ++j) {
      for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = base + j * n + i;
        b.quad(a, a + 1, a + n + 1, a + n);
      }
    }
  }
  return b.finish();
}

MeshData build_sphere(int segments, int rings) {
  Builder b;
  std::vector<Row> rows;
  sphere_rows(rows, 0, kPi, rings, 0);
  lathe(b, rows, segments);
  return b.finish();
}

MeshData build_capsule(int segments, int rings) {
  Builder b;
  std::vector<Row> rows;
  sphere_rows(rows, 0, kPi / 2, rings, 0.5f);
  sphere_rows(rows, kPi / 2, kPi, rings, -0.5f);  // the step between the two equators is the side
  lathe(b, rows, segments);
  return b.finish();
}

MeshData build_cylinder(int segments) {
  Builder b;
  lathe(b, {{0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}}, segments);
  lathe(b, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, segments);
  lathe(b, {{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, segments);
  return b.finish();
}

MeshData build_cone(int segments) {
  Builder b;
  // The side rises 1 over a radius of 0.5: its normal leans out by (1, 0.5).
  float nr = 1 / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  lathe(b, {{0, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}}, segments);
  lathe(b, {{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, segments);
  return b.finish();
}

MeshData build_plane() {
  Builder b;
  Vec3 up = Vec3::up();
  uint32_t i0 = b.vertex({-0.5f, 0, -0.5f}, up), i1 = b.vertex({0.5f, 0, -0.5f}, up);
  uint32_t i2 = b.vertex({0.5f, 0, 0.5f}, up), i3 = b.vertex({-0.5f, 0, 0.5f}, up);
  b.quad(i0, i1, i2, i3);
  return b.finish();
}

MeshData build_ring(float tube, int segments, int sides) {
  std::vector<Row> rows;
  for (int k = 0; k <= sides; ++k) {
    float a = 2 * kPi * float(k % sides) / float(sides);
    rows.push_back({0.5f + tube * std::cos(a), tube * std::sin(a), std::cos(a), std::sin(a)});
  }
  Builder b;
  lathe(b, rows, segments);
  return b.finish();
}

MeshData build_torus(int segments, int sides) {
  // Centre line of diameter 0.75 and a tube of radius 0.125 make the outer diameter 1; built as a
  // ring of tube 1/6 scaled by 0.75.
  MeshData m = build_ring(0.125f / 0.75f, segments, sides);
  for (MeshVertex& v : m.vertices) v.position = v.pattern = v.position * 0.75f;
  m.compute_bounds();
  return m;
}

MeshData build_tube(int segments) {
  Builder b;
  lathe(b, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, segments);
  return b.finish();
}

const std::vector<std::string>& builtin_mesh_names() {
  static const std::vector<std::string> names = {"box",      "rounded_box", "sphere", "capsule",
                                                 "cylinder", "cone",        "plane",  "torus",
                                                 "hand"};
  return names;
}

int builtin_mesh_index(std::string_view name) {
  const auto& names = builtin_mesh_names();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : int(it - names.begin());
}

const MeshData& builtin_mesh(int index, int lod) {
  static const std::vector<MeshData> meshes = [] {
    // In the order of builtin_mesh_names(), each at its levels of detail in turn. Segment counts stay
    // multiples of four so that every level reaches the same unit bounds.
    std::vector<MeshData> m;
    for (int i = 0; i < kMeshLods; ++i) m.push_back(build_box());
    m.push_back(build_rounded_box());
    m.push_back(build_rounded_box(0.1f, 1));
    m.push_back(build_box());
    m.push_back(build_sphere());
    m.push_back(build_sphere(12, 8));
    m.push_back(build_sphere(8, 6));
    m.push_back(build_capsule());
    m.push_back(build_capsule(12, 3));
    m.push_back(build_capsule(8, 1));
    m.push_back(build_cylinder());
    m.push_back(build_cylinder(12));
    m.push_back(build_cylinder(8));
    m.push_back(build_cone());
    m.push_back(build_cone(12));
    m.push_back(build_cone(8));
    for (int i = 0; i < kMeshLods; ++i) m.push_back(build_plane());
    m.push_back(build_torus());
    m.push_back(build_torus(16, 8));
    m.push_back(build_torus(8, 8));
    for (int i = 0; i < kMeshLods; ++i) m.push_back(build_hand());  // already as cheap as it reads
    return m;
  }();
  assert(index >= 0 && size_t(index) * kMeshLods < meshes.size() && lod >= 0 && lod < kMeshLods);
  return meshes[size_t(index) * kMeshLods + size_t(lod)];
}

}  // namespace fd

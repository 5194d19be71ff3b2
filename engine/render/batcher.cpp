/*
 * Merges placed meshes into world-space batches: one per grid cell and material for colour, and
 * one per cell for shadows, whatever the material. Sources are appended in input order, and shadow
 * casters join both kinds of batch. Bounds are worked out only once a batch holds all its sources.
 */
#include "engine/render/internal/batcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/mesh_builder.h"

namespace fd {
namespace {

constexpr int kFar = kMeshLods - 1;

void append(MeshData& out, const MeshData& mesh, const BatchSource& s) {
  auto base = uint32_t(out.vertices.size());
  Mat3 turn_normal = normal_matrix(s.model);
  for (const MeshVertex& v : mesh.vertices) {
    out.vertices.push_back({s.model.transform_point(v.position), normalize(turn_normal.transform(v.normal)),
                            fd::scale(v.pattern, s.pattern_scale)});
  }
  // A mirroring transform turns clockwise into anticlockwise: swap two corners to keep the winding.
  bool mirrored = s.model.determinant3() < 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (mirrored) std::swap(b, c);
    // Indices shift past the vertices already merged: with 24 in place, a mesh's corner 3 becomes
    // 27.
    out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
  }
}

void add_source(Batch& b, const std::vector<BatchSource>& sources, uint32_t index) {
  const BatchSource& s = sources[index];
  append(b.mesh, builtin_mesh(s.mesh, kFar), s);
  b.members.push_back(index);
  const MeshData& near = builtin_mesh(s.mesh, 0);
  // A mesh with the same index count at both levels is taken to have no finer detail and leaves
  // the figure alone.
  if (near.indices.size() != builtin_mesh(s.mesh, kFar).indices.size()) {
    // The longest axis bounds a non-uniform scale: a radius of 0.5 scaled by (1, 3, 2) counts as
    // 1.5.
    float scale = std::max({length(s.model.column(0)), length(s.model.column(1)), length(s.model.column(2))});
    b.largest_detailed = std::max(b.largest_detailed, near.bounds_radius * scale);
  }
}

void finish(Batch& b) {
  b.mesh.compute_bounds();
  b.centre = (b.mesh.bounds_min + b.mesh.bounds_max) * 0.5f;
  b.radius = b.mesh.bounds_radius;
}

}  // namespace

StaticBatches merge_static(const std::vector<BatchSource>& sources, float cell_size) {
  using Cell = std::pair<int, int>;
  std::map<std::pair<Cell, int>, Batch> colour;
  std::map<Cell, Batch> shadow;
  for (uint32_t i = 0; i < sources.size(); ++i) {
    const BatchSource& s = sources[i];
    const MeshData& m = builtin_mesh(s.mesh);
    Vec3 centre = s.model.transform_point((m.bounds_min + m.bounds_max) * 0.5f);
    // Rounding down, not towards zero, keeps cells equal in size: with 10 m cells, x = -3 falls in
    // cell -1 and x = 3 in cell 0.
    Cell cell{int(std::floor(centre.x / cell_size)), int(std::floor(centre.z / cell_size))};
    Batch& b = colour[{cell, s.material}];
    b.material = s.material;
    add_source(b, sources, i);
    if (s.cast_shadows) {
      Batch& c = shadow[cell];
      c.material = -1;
      add_source(c, sources, i);
    }
  }
  StaticBatches out;
  for (auto& [key, b] : colour) {
    finish(b);
    out.colour.push_back(std::move(b));
  }
  for (auto& [key, b] : shadow) {
    finish(b);
    out.shadow.push_back(std::move(b));
  }
  return out;
}

}  // namespace fd

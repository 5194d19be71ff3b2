#include "engine/render/batcher.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/mesh_builder.h"

namespace fd {
namespace {

void append(MeshData& out, const MeshData& mesh, const BatchSource& s) {
  auto base = uint32_t(out.vertices.size());
  Mat3 turn_normal = normal_matrix(s.model);
  for (const MeshVertex& v : mesh.vertices) {
    out.vertices.push_back(
        {s.model.transform_point(v.position), normalize(turn_normal.transform(v.normal)), fd::scale(v.pattern, s.pattern_scale)});
  }
  // A mirroring transform turns clockwise into anticlockwise: swap two corners to keep the winding.
  bool mirrored = s.model.determinant3() < 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (mirrored) std::swap(b, c);
    out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace

std::vector<Batch> merge_static(const std::vector<BatchSource>& sources) {
  // Key: material slot, then casting before not casting.
  std::map<std::pair<int, bool>, Batch> by_key;
  for (const BatchSource& s : sources) {
    Batch& b = by_key[{s.material, !s.cast_shadows}];
    b.material = s.material;
    b.cast_shadows = s.cast_shadows;
    append(b.mesh, builtin_mesh(s.mesh), s);
    ++b.sources;
  }
  std::vector<Batch> out;
  out.reserve(by_key.size());
  for (auto& [key, b] : by_key) {
    b.mesh.compute_bounds();
    b.centre = (b.mesh.bounds_min + b.mesh.bounds_max) * 0.5f;
    b.radius = length(b.mesh.bounds_max - b.mesh.bounds_min) * 0.5f;
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace fd

#pragma once
// Merges static geometry: every static renderer's mesh, moved into world space, joins one mesh per
// material (and shadow setting), so each material of a whole town is one draw call. Pure code: no
// graphics API.
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/scene_gather.h"

namespace fd {

struct Batch {
  int material = 0;
  bool cast_shadows = true;
  MeshData mesh;  // world space; `pattern` keeps each source's own object frame
  Vec3 centre;    // bounding sphere
  float radius = 0;
  size_t sources = 0;
};

// Batches in order of material slot (casting ones first within a slot).
std::vector<Batch> merge_static(const std::vector<BatchSource>& sources);

}  // namespace fd

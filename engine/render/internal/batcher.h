#pragma once
// Merges static geometry: the static renderers of one material within one square cell of the ground
// (kStaticCellSize metres a side) become one mesh in world space, so a whole town draws in a few
// dozen calls. Shadow casters of a cell also merge into one mesh whatever their materials.
//
// The merged meshes are built from each shape's far level of detail. A cell close enough to the
// camera for its round shapes to need their full detail draws its objects one by one instead
// (instanced, each at its own level); `members` lists them, and `largest_detailed` tells how close
// that is. Pure code: no graphics API.
#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/internal/scene_gather.h"

namespace fd {

constexpr float kStaticCellSize = 64;

struct Batch {
  int material = 0;  // -1 for a cell's shadow casters
  MeshData mesh;     // world space; `pattern` keeps each source's own object frame
  Vec3 centre;       // bounding sphere
  float radius = 0;
  // Bounding radius of its largest source whose near level differs from its far one (0: none, so
  // the merged mesh serves at any distance).
  float largest_detailed = 0;
  std::vector<uint32_t> members;  // indices into the sources
};

struct StaticBatches {
  std::vector<Batch> colour;  // by cell, then material slot
  std::vector<Batch> shadow;  // one per cell that has casters
};

StaticBatches merge_static(const std::vector<BatchSource>& sources, float cell_size = kStaticCellSize);

}  // namespace fd

#pragma once
// Turns the frame's loose draw items into instanced draws: cull against a view, sort by what the
// GPU must switch (material, mesh, winding), and write the instances in that order.
#include <cstdint>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/internal/gpu_mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/internal/scene_gather.h"

namespace fd {

// How big things look from a view, for choosing levels of detail.
struct LodView {
  Vec3 eye;
  float pixels_per_metre = 600;  // seen from 1 m away (perspective), or from anywhere (orthographic)
  bool orthographic = false;
  // The level of detail (mesh_builder.h) for a thing of bounding `radius` at `distance` metres.
  int pick(float radius, float distance) const;
};
// Radii on screen, in pixels, at and above which things draw at levels 0 and 1.
constexpr float kLodPixels[kMeshLods - 1] = {48, 10};

// Distance from a point to a box (0 inside it).
float distance_to_box(Vec3 p, Vec3 box_min, Vec3 box_max);

struct DrawGroup {
  int mesh = -1;
  int lod = 0;
  int material = 0;  // -1 when grouped without materials (the shadow pass)
  bool mirrored = false;
  uint32_t first = 0, count = 0;  // instances in the instance buffer
  bool see_through = false;       // its items are opened by the camera's cutaway (grouped by material only)
  bool plane = false;             // the ground and flat floors: drawn after what stands on them
  float away = 0;                 // metres from the eye to the nearest of its items' bounds
};

struct GroupOptions {
  bool by_material = true;   // false: one group per mesh whatever the material (depth-only passes)
  bool casters_only = false;
  float min_radius = 0;  // things of a smaller bounding radius (metres) are left out
  // Things whose bounding radius looks smaller than this many pixels (perspective views) are left
  // out: a far cup or a walker's button would cover a pixel or none, and still cost its triangles.
  float min_pixels = 0;
};

// Appends the groups of the items that `view` sees (only those at the indices `only` lists, when
// given), each at the detail `lod` picks; their instances are pushed to `instances`.
void build_draw_groups(const std::vector<DrawItem>& items, const std::vector<uint32_t>* only, const Frustum& view,
                       const LodView& lod, GroupOptions options, InstanceBuffer& instances,
                       std::vector<DrawGroup>& out);

// Puts a view's groups in drawing order: the nearest first, planes last, so what is hidden behind
// something already drawn fails the depth test before it is shaded. The instances stay where they are.
void order_front_to_back(DrawGroup* groups, size_t count);

}  // namespace fd

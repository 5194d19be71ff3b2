#include "engine/render/internal/draw_groups.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace fd {

int LodView::pick(float radius, float distance) const {
  float on_screen = orthographic ? radius * pixels_per_metre : radius / std::max(distance, 1e-3f) * pixels_per_metre;
  for (int lod = 0; lod + 1 < kMeshLods; ++lod) {
    if (on_screen >= kLodPixels[lod]) return lod;
  }
  return kMeshLods - 1;
}

float distance_to_box(Vec3 p, Vec3 lo, Vec3 hi) {
  Vec3 d{std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
         std::max({lo.z - p.z, 0.0f, p.z - hi.z})};
  return length(d);
}

void build_draw_groups(const std::vector<DrawItem>& items, const std::vector<uint32_t>* only, const Frustum& view,
                       const LodView& lod, GroupOptions options, InstanceBuffer& instances,
                       std::vector<DrawGroup>& out) {
  struct Seen {
    uint32_t item;
    int lod;
    float away;  // metres from the eye to the item's bounds
  };
  std::vector<Seen> seen;
  size_t count = only ? only->size() : items.size();
  seen.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    uint32_t i = only ? (*only)[k] : uint32_t(k);
    const DrawItem& d = items[i];
    if (options.casters_only && !d.cast_shadows) continue;
    if (!view.sees_sphere(d.centre, d.radius)) continue;
    if (d.radius < options.min_radius) continue;
    float away = std::max(distance(lod.eye, d.centre) - d.radius, 0.0f);
    if (options.min_pixels > 0 && !lod.orthographic && d.radius * lod.pixels_per_metre < options.min_pixels * away) {
      continue;
    }
    seen.push_back({i, lod.pick(d.radius, away), away});
  }
  // Planes (ground, floors) last: drawn after what stands on them, most of their pixels are already
  // covered and cost no shading. Within a group, near to far: the depth test then rejects hidden
  // pixels before they are shaded. Depth-only passes (the shadow map) are not drawn from the eye, so
  // its distance orders nothing there: their instances keep the items' order instead, and the same
  // casters give the same instance list wherever the player walks (the kept shadow map of the still
  // casters is only drawn again when that list changes).
  static const int plane = builtin_mesh_index("plane");
  const bool by_distance = options.by_material;
  auto key = [&](const Seen& s) {
    const DrawItem& d = items[s.item];
    return std::make_tuple(d.mesh == plane, options.by_material ? d.material : -1, options.by_material && d.see_through,
                           d.mesh, s.lod, d.mirrored, by_distance ? s.away : 0.0f, s.item);
  };
  std::sort(seen.begin(), seen.end(), [&](const Seen& a, const Seen& b) { return key(a) < key(b); });
  for (const Seen& s : seen) {
    const DrawItem& d = items[s.item];
    uint32_t index = instances.push(d.model, d.normal, d.pattern_scale);
    int material = options.by_material ? d.material : -1;
    bool see_through = options.by_material && d.see_through;
    DrawGroup* last = out.empty() ? nullptr : &out.back();
    if (last && last->mesh == d.mesh && last->lod == s.lod && last->material == material &&
        last->mirrored == d.mirrored && last->see_through == see_through && last->first + last->count == index) {
      ++last->count;
      last->away = std::min(last->away, s.away);
    } else {
      out.push_back({d.mesh, s.lod, material, d.mirrored, index, 1, see_through, d.mesh == plane, s.away});
    }
  }
}

void order_front_to_back(DrawGroup* groups, size_t count) {
  std::stable_sort(groups, groups + count, [](const DrawGroup& a, const DrawGroup& b) {
    return std::make_tuple(a.plane, a.away) < std::make_tuple(b.plane, b.away);
  });
}

}  // namespace fd

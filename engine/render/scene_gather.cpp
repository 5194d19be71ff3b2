/*
 * Flattens the object tree into the lists one frame is drawn from. gather walks the tree with its
 * own stack, handing each parent's matrix and scale down to its children, and sorts enabled
 * components into cameras, light, environment, markers, maps and meshes. Moving meshes become
 * complete draw items; static ones are only listed as sources and checked against the stamps
 * mark_batched left on them, so that statics_changed is set when the merged batches no longer
 * match. Cameras, light and environment are held as plain pointers into the world, so the frame
 * must not outlive them.
 */
#include "engine/render/internal/scene_gather.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/destination_marker.h"
#include "engine/render/directional_light.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/town_map.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

float max_axis_scale(const Mat4& m) {
  return std::max({length(m.column(0)), length(m.column(1)), length(m.column(2))});
}

struct Visit {
  ObjectId id;
  Mat4 parent;
  Vec3 parent_scale;
};

}  // namespace

DrawItem make_draw_item(int mesh, int material, const Mat4& model, Vec3 pattern_scale, bool cast_shadows) {
  const MeshData& m = builtin_mesh(mesh);
  DrawItem d;
  d.mesh = mesh;
  d.material = material;
  d.model = model;
  d.normal = normal_matrix(model);
  d.pattern_scale = pattern_scale;
  d.centre = model.transform_point((m.bounds_min + m.bounds_max) * 0.5f);
  // The most stretched axis sets the radius, so the sphere still encloses the mesh: a bounds
  // radius of 0.5 under scale (1, 3, 1) gives 1.5.
  d.radius = m.bounds_radius * max_axis_scale(model);
  d.cast_shadows = cast_shadows;
  // A negative determinant means an odd number of axes is flipped, which reverses the triangles'
  // winding.
  d.mirrored = model.determinant3() < 0;
  return d;
}

void SceneFrame::clear() {
  cameras.clear();
  light = nullptr;
  light_direction = {0, -1, 0};
  // Shared fallback, so environment can be dereferenced even when the world has none.
  static const Environment defaults;
  environment = &defaults;
  dynamic.clear();
  markers.clear();
  town_maps.clear();
  statics.clear();
  statics_changed = false;
}

void SceneGather::gather(World& world, MaterialLibrary& materials, uint32_t build, size_t batched, SceneFrame& out) {
  out.clear();
  bool have_environment = false;
  size_t batched_seen = 0;
  std::vector<Visit> stack;
  const auto& roots = world.roots();
  // Pushed in reverse so that the first root is popped first; the first light and environment met
  // win, so this order decides which.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, Mat4::identity(), Vec3::one()});
  while (!stack.empty()) {
    Visit v = stack.back();
    stack.pop_back();
    SceneObject* o = world.get(v.id);
    // Skipping here also drops the whole subtree, since children are pushed only at the end of a
    // visit.
    if (!o || !o->active_self() || o->destroy_pending()) continue;
    Mat4 model = v.parent * Mat4::trs(o->local_position(), o->local_rotation(), o->local_scale());
    Vec3 scale_so_far = fd::scale(v.parent_scale, o->local_scale());
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
        int mesh = builtin_mesh_index(r->mesh.name);
        if (mesh < 0) continue;
        int material = materials.resolve(r->material);
        if (r->is_static) {
          out.statics.push_back({r->id(), mesh, material, model, scale_so_far, r->cast_shadows});
          // Build 0 matches no stamp, so a forced rebuild sees every static as changed.
          bool same = r->batch_build_ == build && build != 0 && r->batch_mesh_ == mesh && r->batch_material_ == material;
          if (same) ++batched_seen;
          else out.statics_changed = true;
          continue;
        }
        out.dynamic.push_back(make_draw_item(mesh, material, model, scale_so_far, r->cast_shadows));
        out.dynamic.back().see_through = r->see_through;
        out.dynamic.back().renderer = r->id();
      } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
        out.cameras.push_back({cam, o->position(), o->rotation()});
      } else if (auto* map = dynamic_cast<TownMap*>(c.get())) {
        out.town_maps.push_back(map);
      } else if (auto* marker = dynamic_cast<DestinationMarker*>(c.get())) {
        out.markers.push_back({model, marker->colour, marker->radius, marker->height, marker->pulse});
      } else if (auto* light = dynamic_cast<DirectionalLight*>(c.get())) {
        if (!out.light) {
          out.light = light;
          // The light shines along its local z axis; normalizing removes any scale.
          out.light_direction = normalize(model.column(2));
        }
      } else if (auto* env = dynamic_cast<Environment*>(c.get())) {
        if (!have_environment) {
          have_environment = true;
          out.environment = env;
        }
      }
    }
    const auto& children = o->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, model, scale_so_far});
  }
  // A batched renderer that was hidden, disabled or destroyed is simply not seen any more.
  if (batched_seen != batched) out.statics_changed = true;
  // Cameras that draw into pictures come first, so a screen view can show this frame's picture.
  // Equal depths keep tree order.
  std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const CameraView& a, const CameraView& b) {
    bool a_screen = a.camera->target_texture.empty(), b_screen = b.camera->target_texture.empty();
    if (a_screen != b_screen) return !a_screen;
    return a.camera->depth < b.camera->depth;
  });
}

// Must be given the same build number that the next gather compares with, or its statics count as
// changed again.
void SceneGather::mark_batched(World& world, const std::vector<BatchSource>& sources, uint32_t build) {
  for (const BatchSource& s : sources) {
    if (auto* r = dynamic_cast<MeshRenderer*>(world.get(s.renderer))) {
      r->batch_build_ = build;
      r->batch_mesh_ = s.mesh;
      r->batch_material_ = s.material;
    }
  }
}

}  // namespace fd

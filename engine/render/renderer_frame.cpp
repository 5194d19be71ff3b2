// One frame: gather the world, refresh the static batches, render the shadow map, draw each camera,
// then the overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/internal/renderer_gpu.h"
#include "engine/render/readout.h"
#include "engine/draw/ui_draw_list.h"

namespace fd {
namespace {

constexpr float kDeg = 3.14159265f / 180;
// What every target starts as, before any camera clears it its own way.
struct {
  float r, g, b;
} constexpr kBlankColour{0.08f, 0.08f, 0.1f};
constexpr float kShadowReach = 80;  // metres behind the shadowed area that casters may stand
// How much larger than the view needs the shadow map's sphere is (in radii): room to walk and turn
// before the still casters' map is drawn again, paid for with texels that much larger.
constexpr float kShadowSlack = 0.2f;
// Moving casters smaller than this radius, in shadow map texels, are left out of the map: its
// linear filter would blur them away (a far walker's eyes and buttons).
constexpr float kSmallestCaster = 0.5f;
// Things whose radius looks smaller than this, in pixels of the view, are not drawn: they would
// cover a pixel or none (a far walker's eyes, a cup across the street).
constexpr float kSmallestSeen = 0.3f;

// Colours become linear here because the lit shader adds light in linear space and converts to
// sRGB as its last step. The environment pointer must be set, which SceneFrame::clear() sees to;
// with no light in the scene the sun fields keep their defaults.
LightingParams lighting_of(const SceneFrame& f) {
  LightingParams p;
  const Environment& env = *f.environment;
  p.sky_top = linear_rgb(env.sky_top);
  p.sky_horizon = linear_rgb(env.sky_horizon);
  // Light from above is the mean of the two sky colours: linear 0.4 and 0.8 with ambient 0.5 give
  // 0.3.
  p.sky_ambient = (p.sky_top + p.sky_horizon) * 0.5f * env.ambient;
  p.ground_ambient = linear_rgb(env.ground) * env.ambient;
  p.fog_density = std::max(env.fog_density, 0.0f);
  p.fog_start = std::max(env.fog_start, 0.0f);
  if (f.light) {
    p.to_sun = -f.light_direction;
    p.sun_colour = linear_rgb(f.light->colour) * std::max(f.light->intensity, 0.0f);
    p.shadow_strength = std::clamp(f.light->shadow_strength, 0.0f, 1.0f);
  }
  return p;
}

ViewParams view_of(const CameraView& c, int width, int height) {
  ViewParams v;
  Mat4 proj = projection_matrix(lens_of(*c.camera), float(width) / float(height));
  v.view_projection = proj * view_matrix(c.position, c.rotation);
  v.inverse_view_projection = inverse(v.view_projection);
  v.eye = c.position;
  v.frustum = frustum_of(v.view_projection);
  v.width = width;
  v.height = height;
  const Camera& cam = *c.camera;
  v.lod.eye = c.position;
  if (!cam.orthographic && cam.cutaway_radius > 0) {
    v.cut_focus = cam.cutaway_focus;
    v.cut_radius = cam.cutaway_radius;
  }
  v.lod.orthographic = cam.orthographic;
  v.lod.pixels_per_metre = cam.orthographic
                               ? float(height) / (2 * std::max(cam.size, 1e-3f))
                               : float(height) / (2 * std::tan(std::clamp(cam.fov, 1.0f, 179.0f) * 0.5f * kDeg));
  return v;
}

// The sphere the shadow map must hold: the part of the camera's view up to `distance` metres.
void shadow_sphere(const CameraView& c, float aspect, float distance, Vec3& centre, float& radius) {
  const Camera& cam = *c.camera;
  Vec3 forward = c.rotation.forward();
  if (cam.orthographic) {
    centre = c.position + forward * (distance * 0.5f);
    radius = std::max(distance * 0.5f, cam.size * std::max(aspect, 1.0f) * 1.42f);
    return;
  }
  float tv = std::tan(std::clamp(cam.fov, 1.0f, 179.0f) * 0.5f * kDeg), th = tv * aspect;
  float spread = tv * tv + th * th;  // squared distance of a far corner from the axis, per metre
  // The point on the axis equally far from the eye and from the far corners gives the smallest
  // sphere around both. At 50 m, fov 40 and aspect 1, spread is 0.265, so the centre lies 31.6 m
  // ahead and the radius is 31.6 m. For wide views, where spread passes 1, the centre stops at the
  // far plane and the radius is set by the corners.
  float along = std::min(distance * (1 + spread) * 0.5f, distance);
  centre = c.position + forward * along;
  radius = std::max(along, std::sqrt((distance - along) * (distance - along) + distance * distance * spread));
}

// Splits the batches a view sees into those drawn merged and those near enough to draw one by one
// (whose members go to `near`).
void sort_batches(const std::vector<GpuBatch>& batches, const Frustum& view, const LodView& lod,
                  std::vector<const GpuBatch*>& merged, std::vector<uint32_t>& near) {
  // Both lists are refilled from empty, so a caller must use up `near` before the next call. The
  // pointers in `merged` point into `batches` and last only until that vector is rebuilt.
  merged.clear();
  near.clear();
  for (const GpuBatch& b : batches) {
    if (!view.sees_sphere(b.centre, b.radius)) continue;
    if (b.near(lod)) near.insert(near.end(), b.members.begin(), b.members.end());
    else merged.push_back(&b);
  }
  // Distance to the near side of the batch's sphere, negative when the eye is inside it, so a
  // large cell around the viewer sorts first.
  auto away = [&](const GpuBatch* b) { return distance(lod.eye, b->centre) - b->radius; };
  std::sort(merged.begin(), merged.end(), [&](const GpuBatch* a, const GpuBatch* b) { return away(a) < away(b); });
}

}  // namespace

// The still casters' map is the same picture when the same geometry is drawn from the same view:
// the light's view, the merged batches, and each group's mesh, detail and instance transforms.
uint64_t ShadowMapState::still_signature(const ShadowPlan& plan, uint32_t build, const std::vector<DrawGroup>& groups,
                                         const InstanceBuffer& instances) {
  uint64_t h = 1469598103934665603ull;
  auto bytes = [&](const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  };
  bytes(&build, sizeof build);
  bytes(plan.light_matrix.m, sizeof plan.light_matrix.m);
  for (const GpuBatch* b : plan.merged) bytes(&b, sizeof b);
  for (size_t i = plan.moving_groups; i < groups.size(); ++i) {
    const DrawGroup& g = groups[i];
    bytes(&g.mesh, sizeof g.mesh);
    bytes(&g.lod, sizeof g.lod);
    bytes(&g.mirrored, sizeof g.mirrored);
    bytes(&g.count, sizeof g.count);
    bytes(instances.data() + g.first, sizeof(GpuInstance) * g.count);
  }
  return h;
}

std::vector<FramePass> Renderer::Gpu::plan_passes(const Target& target, TextureBank* bank) {
  std::vector<FramePass> passes;
  for (const CameraView& c : frame.cameras) {
    FramePass p;
    p.camera = &c;
    p.fbo = target.scene_fbo;
    p.width = target.width;
    p.height = target.height;
    if (!c.camera->target_texture.empty()) {
      TextureId id = bank ? bank->find(c.camera->target_texture) : 0;
      const GpuTextures::Target* rt = id ? textures.target(*bank, id) : nullptr;
      if (!rt) {
        c.camera->report_problem("no render target named '" + c.camera->target_texture +
                                 "'; name a picture that a camera draws into, or leave target_texture empty");
        continue;
      }
      p.fbo = rt->framebuffer;
      p.width = rt->width;
      p.height = rt->height;
    }
    p.view = view_of(c, p.width, p.height);
    passes.push_back(std::move(p));
  }
  return passes;
}

void Renderer::Gpu::plan_shadows(const FramePass& main, float aspect, LightingParams& light, ShadowPlan& plan) {
  Vec3 centre;
  float radius = 0;
  shadow_sphere(*main.camera, aspect, std::max(frame.light->shadow_distance, 1.0f), centre, radius);
  // The light's view stays put while the sphere the view needs fits in the one it holds, which is a
  // little larger: walking a few metres or turning a little draws no new still casters' map. When
  // it no longer fits, the held sphere is centred on the needed one again.
  const float slack = kShadowSlack;
  ShadowView& held = shadow_view;
  bool fits = held.valid && held.light_direction == frame.light_direction && held.map_size == shadow.size() &&
              distance(centre, held.centre) + radius <= held.radius &&
              held.radius <= radius * (1 + slack) * 1.001f;  // a view that needs less (a narrower lens) refits
  if (!fits) held = {true, centre, radius * (1 + slack), main.view.lod.eye, frame.light_direction, shadow.size()};
  centre = held.centre;
  radius = held.radius;
  plan.on = true;
  plan.light_matrix = shadow_view_projection(frame.light_direction, centre, radius, kShadowReach, shadow.size());
  // Casters come at the detail the player's view asked for when the light's view was placed: a
  // caster's detail (and whether its cell is drawn merged) then changes no more often than the
  // light's view, and the still casters' map is not redrawn for every few centimetres walked.
  Frustum box = frustum_of(plan.light_matrix);
  LodView lod = main.view.lod;
  lod.eye = held.eye;
  sort_batches(shadow_batches, box, lod, plan.merged, near_members);
  // Moving-kind items that stand still (resting_items.h) cast into the kept map with the scenery.
  moving_members.clear();
  resting_members.clear();
  plan.moving = ShadowRegions(shadow.size());
  GroupOptions moving_casters{false, true};
  moving_casters.min_radius = kSmallestCaster * 2 * radius / float(shadow.size());
  for (uint32_t i = 0; i < frame.dynamic.size(); ++i) {
    const DrawItem& d = frame.dynamic[i];
    if (!d.cast_shadows) continue;
    if (d.resting) {
      resting_members.push_back(i);
      continue;
    }
    moving_members.push_back(i);
    if (d.radius >= moving_casters.min_radius && box.sees_sphere(d.centre, d.radius)) {
      plan.moving.add(caster_texels(plan.light_matrix, shadow.size(), d.centre, d.radius));
    }
  }
  build_draw_groups(frame.dynamic, &moving_members, box, lod, moving_casters, instances, shadow_groups);
  plan.moving_groups = shadow_groups.size();
  build_draw_groups(frame.dynamic, &resting_members, box, lod, {false, true}, instances, shadow_groups);
  build_draw_groups(static_items, &near_members, box, lod, {false, true}, instances, shadow_groups);
  light.shadows = true;
  light.light_matrix = plan.light_matrix;
  light.shadow_texel = 1.0f / float(shadow.size());
  light.shadow_normal_offset = 2 * radius / float(shadow.size()) * 1.5f;  // a texel and a half
}

void Renderer::Gpu::plan_groups(std::vector<FramePass>& passes) {
  for (FramePass& p : passes) {
    p.first_group = groups.size();
    sort_batches(batches, p.view.frustum, p.view.lod, p.merged, near_members);
    order_batches(p.merged, p.view.eye);
    GroupOptions seen{true, false};
    seen.min_pixels = kSmallestSeen;
    build_draw_groups(frame.dynamic, nullptr, p.view.frustum, p.view.lod, seen, instances, groups);
    build_draw_groups(static_items, &near_members, p.view.frustum, p.view.lod, seen, instances, groups);
    p.group_count = groups.size() - p.first_group;
    order_front_to_back(groups.data() + p.first_group, p.group_count);
  }
}

void Renderer::Gpu::plan_statics(const ViewParams& view, std::vector<const GpuBatch*>& merged) {
  sort_batches(batches, view.frustum, view.lod, merged, near_members);
  build_draw_groups(static_items, &near_members, view.frustum, view.lod, {true, false}, instances, groups);
}

void Renderer::Gpu::draw_pass(const FramePass& p, const LightingParams& light, uint32_t identity, double seconds,
                              FlushPacer& pacer, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
  glViewport(0, 0, p.width, p.height);
  const Camera& cam = *p.camera->camera;
  bool draw_sky = cam.clear != "colour" && cam.clear != "depth";
  if (cam.clear == "colour") {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  scene.draw(p.view, light, p.merged, groups.data() + p.first_group, p.group_count, meshes,
             instances, identity, materials, pacer, stats);
  if (draw_sky) sky.draw(p.view, light, stats);
  markers.draw(p.view, frame.markers, seconds, stats);
  ++stats.cameras;
}

bool Renderer::Gpu::finish(const Target& target, TextureBank* bank, const std::string& readout, bool may_keep,
                           RenderStats& stats) {
  // Cells of 2 window pixels: the readout stays readable at 1280 x 720 and fits across it.
  if (!readout.empty()) draw_block_text(overlay_list, readout, 8, 8, 2, Color{1, 1, 0.4f, 1});
  bool overlay_changed = overlay.prepare(overlay_list, target.window_width, target.window_height, target.final_width,
                                         target.final_height, bank, textures, pictures_drawn_count);
  // The window still shows this very picture: nothing to draw, nothing to show.
  if (may_keep && stats.still && shown_valid && !overlay_changed) return false;
  shown_valid = may_keep;

  if (view_hidden) {
    // The overlay's own picture covers the whole window: nothing of the view is shown.
  } else if (target.final_fbo != target.scene_fbo && scene_blank) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.final_fbo);
    glViewport(0, 0, target.final_width, target.final_height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBlankColour.r, kBlankColour.g, kBlankColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (target.scene_fbo == scaled_fbo && target.final_fbo != scaled_fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.final_fbo);
    if (Status s = upscale.draw(scaled_colour, target.width, target.height, target.final_width, target.final_height); !s) {
      // Only a driver that cannot build the tiny program gets here; the blit does the same work.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene_fbo);
      glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.final_width, target.final_height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  } else if (target.final_fbo != target.scene_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.final_fbo);
    // Nearest: a view at half scale becomes exact 2 x 2 blocks, sharp rather than blurred.
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.final_width, target.final_height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  overlay.draw(overlay_list, target.final_fbo, view_hidden, bank, textures, stats);
  return true;
}

bool Renderer::draw_frame(World& world, const Target& target, bool may_keep) {
  Gpu& g = *gpu_;
  stats_.reset_frame();
  SceneGather::gather(world, materials_, force_rebuild_ ? 0 : g.build, g.batched, g.frame);
  g.resting.update(g.frame.dynamic);
  if (g.frame.statics_changed || force_rebuild_) rebuild_batches(world);
  refresh_materials();
  LightingParams light = lighting_of(g.frame);
  std::vector<FramePass> passes = g.plan_passes(target, textures_);
  // The overlay first: under a panel that hides the whole view, neither the view nor anything of
  // the overlay below that panel is drawn.
  g.overlay_list.clear();
  if (overlay_) overlay_->build_overlay(target.window_width, target.window_height, g.overlay_list);
  long cover = g.cover.find(g.overlay_list, target.window_width, target.window_height, textures_);
  g.view_hidden = cover >= 0;
  if (g.view_hidden) {
    drop_commands_before(g.overlay_list, size_t(cover));
    std::erase_if(passes, [&](const FramePass& p) {
      const std::string& name = p.camera->camera->target_texture;
      TextureId id = name.empty() || !textures_ ? 0 : textures_->find(name);
      return id == 0 || std::none_of(g.overlay_list.commands.begin(), g.overlay_list.commands.end(),
                                     [&](const UiDrawCommand& c) { return c.texture == id; });
    });
  }
  if (!passes.empty()) {
    if (Status s = g.ensure_3d(); !s) {
      world.problems().report_once(&g.scene, g.error_3d);
      passes.clear();  // the UI is still drawn, over a blank view
    }
  }
  const FramePass* main = nullptr;  // the player's view: the last one drawn to the screen
  for (const FramePass& p : passes) {
    if (p.camera->camera->target_texture.empty()) main = &p;
  }

  // This frame's instances: the identity (for merged batches), the shadow casters, each view's groups.
  g.instances.clear();
  g.shadow_groups.clear();
  g.groups.clear();
  uint32_t identity = g.instances.push(Mat4::identity(), Mat3{}, Vec3::one());
  ShadowPlan shadows;
  if (g.frame.light && g.frame.light->shadows && main && light.shadow_strength > 0) {
    g.plan_shadows(*main, float(target.width) / float(target.height), light, shadows);
  }
  light.shadow_texture = g.shadow.texture();
  // A view drawn into the renderer's own picture that has not changed since it was drawn stays.
  uint64_t signature = still_signature(g.frame, passes, light, g.build, g.materials_version);
  // Cameras that draw into pictures (the minimap) are drawn every few frames only; their pictures
  // keep the last view in between.
  ++g.frame_number;
  std::vector<FramePass> drawn;
  for (FramePass& p : passes) {
    bool into_picture = !p.camera->camera->target_texture.empty();
    if (into_picture && !g.picture_due(p.fbo, target_camera_interval_)) continue;
    drawn.push_back(std::move(p));
  }
  passes = std::move(drawn);
  g.scene_blank = std::none_of(passes.begin(), passes.end(), [&](const FramePass& p) { return p.fbo == target.scene_fbo; });
  g.plan_groups(passes);
  g.draw_town_maps(textures_, light, identity, target_camera_interval_, stats_);
  bool keeps = target.scene_fbo != target.final_fbo && target.scene_fbo == g.scaled_fbo && g.frame.markers.empty();
  if (keeps && g.still.holds(target.scene_fbo, target.width, target.height, signature)) {
    stats_.dynamic_objects = int(g.frame.dynamic.size());
    stats_.still = true;
    return g.finish(target, textures_, readout_ ? readout_text(meter_) : std::string(), may_keep, stats_);
  }
  g.still = StillFrame{keeps, target.scene_fbo, target.width, target.height, signature};
  g.instances.upload();
  FlushPacer pacer(g.triangles_per_flush);
  if (shadows.on) {
    // The still casters are drawn again only when they or the light's view change; the moving ones
    // (people, the car) over a copy of them each frame they are there, and once more when they go.
    uint64_t still = ShadowMapState::still_signature(shadows, g.build, g.shadow_groups, g.instances);
    bool redraw_still = !g.shadow_state.valid || g.shadow_state.still != still;
    size_t moving = shadows.moving_groups;
    if (redraw_still) {
      g.shadow.draw_still(shadows.light_matrix, shadows.merged, g.shadow_groups.data() + moving,
                          g.shadow_groups.size() - moving, g.meshes, g.instances, identity, pacer, stats_);
    }
    if (redraw_still || moving > 0 || g.shadow_state.had_moving) {
      // The scene's map differs from the kept one only where moving casters were or are now.
      ShadowRegions restore = shadows.moving;
      if (redraw_still) restore.add_all(ShadowRegions::whole_of(g.shadow.size()));
      restore.add_all(g.shadow_state.moving);
      g.shadow.draw_moving(shadows.light_matrix, restore.rects(), g.shadow_groups.data(), moving, g.meshes,
                           g.instances, pacer, stats_);
    }
    g.shadow_state.valid = true;
    g.shadow_state.still = still;
    g.shadow_state.had_moving = moving > 0;
    g.shadow_state.moving = shadows.moving;
  }

  // Every target starts from a blank picture; each camera then clears as it says.
  std::set<unsigned> blank;
  auto start = [&](unsigned fbo, int w, int h) {
    if (!blank.insert(fbo).second) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(kBlankColour.r, kBlankColour.g, kBlankColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  if (!g.view_hidden) start(target.scene_fbo, target.width, target.height);
  for (const FramePass& p : passes) {
    start(p.fbo, p.width, p.height);
    g.draw_pass(p, light, identity, world.time().unscaled_time, pacer, stats_);
    if (!p.camera->camera->target_texture.empty()) ++g.pictures_drawn_count;
  }
  stats_.dynamic_objects = int(g.frame.dynamic.size());
  return g.finish(target, textures_, readout_ ? readout_text(meter_) : std::string(), may_keep, stats_);
}

}  // namespace fd

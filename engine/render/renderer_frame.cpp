// One frame: gather the world, refresh the static batches, render the shadow map, draw each camera,
// then the overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/internal/renderer_gpu.h"
#include "engine/draw/ui_draw_list.h"

namespace fd {
namespace {

constexpr float kDeg = 3.14159265f / 180;
constexpr float kShadowReach = 80;  // metres behind the shadowed area that casters may stand

LightingParams lighting_of(const SceneFrame& f) {
  LightingParams p;
  const Environment& env = *f.environment;
  p.sky_top = linear_rgb(env.sky_top);
  p.sky_horizon = linear_rgb(env.sky_horizon);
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
  float along = std::min(distance * (1 + spread) * 0.5f, distance);
  centre = c.position + forward * along;
  radius = std::max(along, std::sqrt((distance - along) * (distance - along) + distance * distance * spread));
}

// Splits the batches a view sees into those drawn merged and those near enough to draw one by one
// (whose members go to `near`).
void sort_batches(const std::vector<GpuBatch>& batches, const Frustum& view, const LodView& lod,
                  std::vector<const GpuBatch*>& merged, std::vector<uint32_t>& near) {
  merged.clear();
  near.clear();
  for (const GpuBatch& b : batches) {
    if (!view.sees_sphere(b.centre, b.radius)) continue;
    if (b.near(lod)) near.insert(near.end(), b.members.begin(), b.members.end());
    else merged.push_back(&b);
  }
  auto away = [&](const GpuBatch* b) { return distance(lod.eye, b->centre) - b->radius; };
  std::sort(merged.begin(), merged.end(), [&](const GpuBatch* a, const GpuBatch* b) { return away(a) < away(b); });
}

}  // namespace

// The instances of still casters land at the same places of the instance buffer from frame to frame
// (the shadow casters are pushed first), so equal groups mean equal geometry.
bool ShadowMapState::holds(const ShadowPlan& plan, uint32_t now_build, const std::vector<DrawGroup>& now) const {
  if (!valid || plan.moving_groups > 0 || build != now_build || merged != plan.merged) return false;
  if (!std::equal(std::begin(light_matrix.m), std::end(light_matrix.m), std::begin(plan.light_matrix.m))) return false;
  auto same = [](const DrawGroup& a, const DrawGroup& b) {
    return a.mesh == b.mesh && a.lod == b.lod && a.mirrored == b.mirrored && a.first == b.first && a.count == b.count;
  };
  return std::equal(groups.begin(), groups.end(), now.begin(), now.end(), same);
}

void ShadowMapState::remember(const ShadowPlan& plan, uint32_t now_build, const std::vector<DrawGroup>& now) {
  valid = plan.moving_groups == 0;
  light_matrix = plan.light_matrix;
  build = now_build;
  merged = plan.merged;
  groups = now;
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
  plan.on = true;
  plan.light_matrix = shadow_view_projection(frame.light_direction, centre, radius, kShadowReach, shadow.size());
  // Casters come at the detail the player's view asks for.
  Frustum box = frustum_of(plan.light_matrix);
  const LodView& lod = main.view.lod;
  sort_batches(shadow_batches, box, lod, plan.merged, near_members);
  build_draw_groups(frame.dynamic, nullptr, box, lod, {false, true}, instances, shadow_groups);
  plan.moving_groups = shadow_groups.size();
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
    build_draw_groups(frame.dynamic, nullptr, p.view.frustum, p.view.lod, {true, false}, instances, groups);
    build_draw_groups(static_items, &near_members, p.view.frustum, p.view.lod, {true, false}, instances, groups);
    p.group_count = groups.size() - p.first_group;
  }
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

void Renderer::Gpu::finish(const Target& target, OverlaySource* overlay_source, TextureBank* bank,
                           RenderStats& stats) {
  if (target.final_fbo != target.scene_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.final_fbo);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.final_fbo);
  if (!overlay_source) return;
  overlay_list.clear();
  overlay_source->build_overlay(target.window_width, target.window_height, overlay_list);
  overlay.draw(overlay_list, target.window_width, target.window_height, target.width, target.height, bank, textures,
               stats);
}

void Renderer::draw_frame(World& world, const Target& target) {
  Gpu& g = *gpu_;
  stats_.reset_frame();
  SceneGather::gather(world, materials_, force_rebuild_ ? 0 : g.build, g.batched, g.frame);
  if (g.frame.statics_changed || force_rebuild_) rebuild_batches(world);
  refresh_materials();
  LightingParams light = lighting_of(g.frame);
  std::vector<FramePass> passes = g.plan_passes(target, textures_);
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
  g.plan_groups(passes);
  g.instances.upload();
  FlushPacer pacer(g.triangles_per_flush);
  if (shadows.on && !g.shadow_state.holds(shadows, g.build, g.shadow_groups)) {
    g.shadow.draw(shadows.light_matrix, shadows.merged, g.shadow_groups, g.meshes, g.instances, identity, pacer,
                  stats_);
    g.shadow_state.remember(shadows, g.build, g.shadow_groups);
  }

  // Every target starts from a blank picture; each camera then clears as it says.
  std::set<unsigned> blank;
  auto start = [&](unsigned fbo, int w, int h) {
    if (!blank.insert(fbo).second) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  start(target.scene_fbo, target.width, target.height);
  for (const FramePass& p : passes) {
    start(p.fbo, p.width, p.height);
    g.draw_pass(p, light, identity, world.time().unscaled_time, pacer, stats_);
  }
  stats_.dynamic_objects = int(g.frame.dynamic.size());
  g.finish(target, overlay_, textures_, stats_);
}

}  // namespace fd

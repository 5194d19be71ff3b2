// One frame: gather the world, refresh the static batches, render the shadow map, draw each camera,
// then the overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/renderer_gpu.h"
#include "engine/ui/ui_draw_list.h"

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

void report_once(const std::string& message) {
  static std::set<std::string> said;
  if (said.insert(message).second) std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

void Renderer::draw_frame(World& world, const Target& target) {
  Gpu& g = *gpu_;
  stats_.reset_frame();
  SceneGather::gather(world, materials_, force_rebuild_ ? 0 : g.build, g.batched, g.frame);
  if (g.frame.statics_changed || force_rebuild_) rebuild_batches(world);
  refresh_materials();
  const SceneFrame& f = g.frame;
  LightingParams light = lighting_of(f);

  // Where each camera draws, and its view.
  struct Pass {
    const CameraView* camera;
    unsigned fbo;
    int width, height;
    ViewParams view;
    size_t first_group, group_count;
    std::vector<const GpuBatch*> merged;
  };
  std::vector<Pass> passes;
  const Pass* main = nullptr;
  for (const CameraView& c : f.cameras) {
    Pass p{&c, target.scene_fbo, target.width, target.height, {}, 0, 0, {}};
    if (!c.camera->target_texture.empty()) {
      TextureId id = textures_ ? textures_->find(c.camera->target_texture) : 0;
      const GpuTextures::Target* rt = id ? g.textures.target(*textures_, id) : nullptr;
      if (!rt) {
        report_once("camera " + c.camera->object().path() + ": no render target named '" +
                    c.camera->target_texture + "'");
        continue;
      }
      p.fbo = rt->framebuffer;
      p.width = rt->width;
      p.height = rt->height;
    }
    p.view = view_of(c, p.width, p.height);
    passes.push_back(p);
  }
  for (const Pass& p : passes) {
    if (p.camera->camera->target_texture.empty()) main = &p;
  }

  // Instances of this frame: the identity (static batches), the shadow casters, each camera's groups.
  g.instances.clear();
  uint32_t identity = g.instances.push(Mat4::identity(), Mat3{}, Vec3::one());
  g.shadow_groups.clear();
  g.groups.clear();
  Mat4 light_matrix;
  std::vector<const GpuBatch*> shadow_merged;
  bool shadows = f.light && f.light->shadows && main && light.shadow_strength > 0;
  if (shadows) {
    Vec3 centre;
    float radius = 0;
    shadow_sphere(*main->camera, float(target.width) / float(target.height), std::max(f.light->shadow_distance, 1.0f),
                  centre, radius);
    light_matrix = shadow_view_projection(f.light_direction, centre, radius, kShadowReach, g.shadow.size());
    Frustum box = frustum_of(light_matrix);
    sort_batches(g.shadow_batches, box, main->view.lod, shadow_merged, g.near_members);
    build_draw_groups(f.dynamic, nullptr, box, main->view.lod, {false, true}, g.instances, g.shadow_groups);
    build_draw_groups(g.static_items, &g.near_members, box, main->view.lod, {false, true}, g.instances,
                      g.shadow_groups);
    light.shadows = true;
    light.light_matrix = light_matrix;
    light.shadow_texel = 1.0f / float(g.shadow.size());
    light.shadow_normal_offset = 2 * radius / float(g.shadow.size()) * 1.5f;
  }
  light.shadow_texture = g.shadow.texture();
  for (Pass& p : passes) {
    p.first_group = g.groups.size();
    sort_batches(g.batches, p.view.frustum, p.view.lod, p.merged, g.near_members);
    build_draw_groups(f.dynamic, nullptr, p.view.frustum, p.view.lod, {true, false}, g.instances, g.groups);
    build_draw_groups(g.static_items, &g.near_members, p.view.frustum, p.view.lod, {true, false}, g.instances,
                      g.groups);
    p.group_count = g.groups.size() - p.first_group;
  }
  g.instances.upload();
  if (shadows) {
    g.shadow.draw(light_matrix, shadow_merged, g.shadow_groups, g.meshes, g.instances, identity, stats_);
  }

  // Every target starts from a blank picture; each camera then clears as it says.
  std::set<unsigned> started;
  auto start = [&](unsigned fbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    if (!started.insert(fbo).second) return;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  start(target.scene_fbo, target.width, target.height);
  for (const Pass& p : passes) {
    start(p.fbo, p.width, p.height);
    const Camera& cam = *p.camera->camera;
    bool sky = cam.clear != "colour" && cam.clear != "depth";
    if (cam.clear == "colour") {
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    g.scene.draw(p.view, light, p.merged, g.groups.data() + p.first_group, p.group_count, g.meshes, g.instances,
                 identity, g.materials, stats_);
    if (sky) g.sky.draw(p.view, light, stats_);
    g.markers.draw(p.view, f.markers, world.time().unscaled_time, stats_);
    ++stats_.cameras;
  }
  stats_.dynamic_objects = int(f.dynamic.size());

  if (target.final_fbo != target.scene_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.final_fbo);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.final_fbo);
  if (overlay_) {
    g.overlay_list.clear();
    overlay_->build_overlay(target.window_width, target.window_height, g.overlay_list);
    g.overlay.draw(g.overlay_list, target.window_width, target.window_height, target.width, target.height, textures_,
                   g.textures, stats_);
  }
}

}  // namespace fd

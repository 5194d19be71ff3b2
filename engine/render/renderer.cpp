/*
 * Manages the GPU state behind the renderer and takes a frame into the attached window. Drawing
 * first goes through ensure_gpu, which makes the window's context current and creates the Gpu on
 * first use, choosing settings by whether the device is a software rasteriser. draw_window then
 * sizes the target, draws, optionally reads the pixels back, and swaps. Static meshes are merged
 * into batches that stay valid until force_rebuild_ is set, which happens when a scene unloads or
 * the GPU state is released or made anew.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/internal/batcher.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/internal/renderer_gpu.h"
#include "engine/render/readout.h"
#include "engine/platform/window.h"

namespace fd {
namespace {

// The sRGB transfer curve, with its straight segment near black: 0.5 becomes about 0.214.
float srgb_to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

Vec3 linear_rgb(const Color& c) { return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)}; }

// Sets up only the overlay. The shadow size and shading choice are kept for ensure_3d, which does
// the rest when 3D is first needed.
Status Renderer::Gpu::init(int shadow_size, bool cheap) {
  shadow_map_size = shadow_size;
  cheap_shading = cheap;
  return overlay.init();
}

// Runs its setup once: success sets ready_3d, and a failure is stored in error_3d and returned
// again on later calls without another attempt.
Status Renderer::Gpu::ensure_3d() {
  if (ready_3d) return Status::ok();
  if (!error_3d.empty()) return Status::error(error_3d);
  Status s = scene.init(cheap_shading);
  if (s) s = shadow.init(shadow_map_size);
  if (s) s = sky.init();
  if (s) s = markers.init();
  if (!s) {
    error_3d = "renderer: " + s.message();
    return s;
  }
  ready_3d = true;
  // Levels of one mesh lie side by side: with three levels, mesh 2 at level 1 would be entry 2 * 3
  // + 1 = 7.
  meshes.resize(builtin_mesh_names().size() * kMeshLods);
  for (size_t i = 0; i < builtin_mesh_names().size(); ++i) {
    for (int lod = 0; lod < kMeshLods; ++lod) meshes[i * kMeshLods + size_t(lod)].upload(builtin_mesh(int(i), lod));
  }
  return Status::ok();
}

// The owning context must be current. Also called after a failed init, when the 3D parts haven't
// been set up.
void Renderer::Gpu::destroy() {
  scene.destroy();
  shadow.destroy();
  sky.destroy();
  markers.destroy();
  overlay.destroy();
  upscale.destroy();
  town_maps.destroy();
  for (GpuMesh& m : meshes) m.destroy();
  meshes.clear();
  for (auto* list : {&batches, &shadow_batches}) {
    for (GpuBatch& b : *list) b.mesh.destroy();
    list->clear();
  }
  instances.destroy();
  textures.destroy();
  destroy_offscreen();
  destroy_scaled();
}

Renderer::Renderer(RendererOptions options) : options_(std::move(options)), materials_(options_.materials_folder) {}

Renderer::~Renderer() {
  // Goes first: the GPU objects may live in the hidden window's context, which must still exist to
  // free them.
  release_gpu();
  hidden_window_.reset();
}

void Renderer::attach_window(Window* window) {
  if (window == window_) return;
  // Must precede the change of window_, which release_gpu reads to find the context's owner.
  release_gpu();
  hidden_window_.reset();
  window_ = window;
}

void Renderer::release_gpu() {
  if (!gpu_) return;
  // Freed only in their own context; if that context is gone, so are they.
  Window* owner = window_ ? window_ : hidden_window_.get();
  if (owner && owner->context() == gpu_->context) {
    owner->make_current();
    gpu_->destroy();
  }
  gpu_.reset();
  // The merged batches went with the Gpu, so the next one has to build its own.
  force_rebuild_ = true;
}

// Makes the context current even when the Gpu already exists, so callers can issue GL calls after
// success. A failed init is remembered in gpu_error_ and not retried on later calls.
Status Renderer::ensure_gpu() {
  Window* owner = window_ ? window_ : hidden_window_.get();
  if (!owner) return Status::error("renderer: no window to draw with");
  owner->make_current();
  if (gpu_ && gpu_->context == owner->context()) return Status::ok();
  if (!gpu_error_.empty()) return Status::error(gpu_error_);
  release_gpu();
  gpu_ = std::make_unique<Gpu>();
  gpu_->context = owner->context();
  const GLubyte* name = glGetString(GL_RENDERER);
  device_name_ = name ? reinterpret_cast<const char*>(name) : "";
  // Mesa's two software rasterisers, recognised by their names in the GL renderer string.
  bool software = device_name_.find("llvmpipe") != std::string::npos || device_name_.find("softpipe") != std::string::npos;
  software_ = software;
  // Applied again now that software_ is known, because a scale of 0 depends on the device.
  set_render_scale(options_.render_scale);
  bool cheap = options_.cheap_shading >= 0 ? options_.cheap_shading > 0 : software;
  int shadow_size = options_.shadow_map_size > 0 ? options_.shadow_map_size
                    : software                    ? kSoftwareShadowMapSize
                                                  : kShadowMapSize;
  target_camera_interval_ = options_.picture_interval > 0 ? options_.picture_interval
                            : software                     ? kSoftwarePictureInterval
                                                           : 1;
  if (Status s = gpu_->init(shadow_size, cheap); !s) {
    gpu_error_ = "renderer: " + s.message();
    gpu_->destroy();
    gpu_.reset();
    return Status::error(gpu_error_);
  }
  gpu_->triangles_per_flush = options_.triangles_per_flush >= 0 ? uint32_t(options_.triangles_per_flush)
                              : software                          ? kSoftwareTrianglesPerFlush
                                                                  : 0;
  force_rebuild_ = true;
  return Status::ok();
}

// An asked 0.05 becomes 0.1 and 3 becomes 1; 0 or less takes the device's scale.
float pick_render_scale(float asked, bool software) {
  if (asked > 0) return std::clamp(asked, 0.1f, 1.0f);
  return software ? kSoftwareRenderScale : 1.0f;
}

void Renderer::set_render_scale(float scale) {
  // Keeps the value as asked, not the resolved one, so ensure_gpu can resolve it again for another
  // device.
  options_.render_scale = scale;
  render_scale_ = pick_render_scale(scale, software_);
}

void Renderer::render(World& world) {
  // While held, F3 isn't looked at either, and presented_ keeps its last value.
  if (!window_ || held_) return;
  if (world.input().key_went_down("F3")) readout_ = !readout_;
  presented_ = false;
  (void)draw_window(world, nullptr);
}

Status Renderer::draw_window(World& world, ImageData* capture) {
  if (Status st = ensure_gpu(); !st) {
    world.problems().report_once(this, st.message());
    return st;
  }
  Target t;
  window_->drawable_size(t.final_width, t.final_height);
  t.window_width = window_->width();
  t.window_height = window_->height();
  if (t.final_width <= 0 || t.final_height <= 0) return Status::error("the window is minimised");
  t.width = t.final_width;
  t.height = t.final_height;
  // At scale 0.5 a 1280 x 720 window gets a 640 x 360 view; the lower bound of 1 keeps tiny
  // windows from rounding to nothing. If the scaled target can't be made, t keeps the full size
  // set above.
  if (render_scale_ < 1) {
    int w = std::max(1, int(std::lround(float(t.final_width) * render_scale_)));
    int h = std::max(1, int(std::lround(float(t.final_height) * render_scale_)));
    if (Status st = gpu_->ensure_scaled(w, h); st) {
      t.scene_fbo = gpu_->scaled_fbo;
      t.width = w;
      t.height = h;
    } else {
      world.problems().report_once(this, "renderer: " + st.message() + "; drawing at full size");
    }
  }
  if (window_->take_exposed()) gpu_->shown_valid = false;  // the window's picture was lost
  // A capture passes false for may_keep, since it needs a freshly drawn picture to read even when
  // nothing on screen changed.
  if (!draw_frame(world, t, capture == nullptr)) return Status::ok();
  // Read before the swap, after which the back buffer's contents are undefined.
  if (capture) read_pixels(t.final_fbo, t.final_width, t.final_height, *capture);
  window_->swap();
  presented_ = true;
  meter_.frame_shown(stats_.draw_calls, stats_.triangles, float(t.width) / float(t.final_width));
  return Status::ok();
}


void Renderer::scene_unloaded(World&) {
  force_rebuild_ = true;
  if (gpu_) {
    gpu_->pictures_drawn.clear();  // the next scene's pictures start blank: drawn at once
    gpu_->town_maps.forget();
  }
}

// Replaces both sets of merged meshes from the statics gathered for this frame, and also keeps
// each static renderer as a draw item of its own.
void Renderer::rebuild_batches(World& world) {
  Gpu& g = *gpu_;
  StaticBatches merged = merge_static(g.frame.statics);
  auto upload = [](std::vector<GpuBatch>& to, std::vector<Batch>& from) {
    // Old meshes are destroyed explicitly before the list is cleared and refilled.
    for (GpuBatch& b : to) b.mesh.destroy();
    to.clear();
    for (Batch& b : from) {
      GpuBatch& gb = to.emplace_back();
      gb.mesh.upload(b.mesh);
      gb.material = b.material;
      gb.bounds_min = b.mesh.bounds_min;
      gb.bounds_max = b.mesh.bounds_max;
      gb.centre = b.centre;
      gb.radius = b.radius;
      gb.largest_detailed = b.largest_detailed;
      gb.members = std::move(b.members);
    }
  };
  upload(g.batches, merged.colour);
  upload(g.shadow_batches, merged.shadow);
  g.static_items.clear();
  for (const BatchSource& s : g.frame.statics) {
    g.static_items.push_back(make_draw_item(s.mesh, s.material, s.model, s.pattern_scale, s.cast_shadows));
    g.static_items.back().see_through = true;
  }
  // Each rebuild takes a new number, and the renderers merged in it are marked with that number.
  g.build = next_build_++;
  g.batched = g.frame.statics.size();
  SceneGather::mark_batched(world, g.frame.statics, g.build);
  force_rebuild_ = false;
  stats_.static_batches = int(g.batches.size());
  stats_.static_renderers = int(g.batched);
}

// Copies the materials into uniform form only when the library's version or size has changed.
// Entry i stays material i, so material indices work in both. Colours are converted to linear;
// alpha is passed on unchanged.
void Renderer::refresh_materials() {
  Gpu& g = *gpu_;
  if (g.materials_version == materials_.version() && g.materials.size() == materials_.size()) return;
  g.materials.clear();
  for (size_t i = 0; i < materials_.size(); ++i) {
    const Material& m = materials_.get(int(i));
    MaterialUniforms u;
    u.colour = linear_rgb(m.colour);
    u.alpha = m.colour.a;
    u.pattern = int(m.pattern);
    u.pattern_colour = linear_rgb(m.pattern_colour);
    u.pattern_scale = m.pattern_scale;
    u.emissive = m.emissive;
    u.metal = m.metal;
    u.rough = m.rough;
    g.materials.push_back(u);
  }
  g.materials_version = materials_.version();
}

}  // namespace fd

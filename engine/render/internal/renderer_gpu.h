#pragma once
// What the renderer holds on the GPU, shared by its .cpp files. Internal to engine/render.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/frame_params.h"

#include "engine/render/internal/draw_groups.h"
#include "engine/render/internal/gpu_textures.h"
#include "engine/render/internal/marker_pass.h"
#include "engine/render/internal/overlay_cover.h"
#include "engine/render/internal/overlay_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/internal/scene_pass.h"
#include "engine/render/internal/resting_items.h"
#include "engine/render/internal/shadow_pass.h"
#include "engine/render/internal/sky_pass.h"
#include "engine/render/internal/still_frame.h"
#include "engine/render/internal/town_map_pass.h"
#include "engine/render/internal/upscale_pass.h"

namespace fd {

// One camera's share of the frame: where it draws, how it sees, what it draws.
struct FramePass {
  const CameraView* camera = nullptr;
  unsigned fbo = 0;
  int width = 0, height = 0;
  ViewParams view;
  size_t first_group = 0, group_count = 0;  // its instanced groups in Gpu::groups
  std::vector<const GpuBatch*> merged;      // the merged batches it draws, near to far
};

struct ShadowPlan {
  bool on = false;
  Mat4 light_matrix;
  std::vector<const GpuBatch*> merged;
  size_t moving_groups = 0;  // the first groups of Gpu::shadow_groups, from moving casters
  ShadowRegions moving;      // the texels the moving casters may cover
};

// What the shadow maps hold now: the still casters' map by its signature, and whether moving
// casters were drawn into the map the scene reads.
struct ShadowMapState {
  bool valid = false;
  uint64_t still = 0;
  bool had_moving = false;
  ShadowRegions moving;  // the texels of the scene's map where moving casters were drawn

  static uint64_t still_signature(const ShadowPlan& plan, uint32_t build, const std::vector<DrawGroup>& groups,
                                  const InstanceBuffer& instances);
};

// The sphere the shadow map holds now, and the eye its casters' detail was picked from.
struct ShadowView {
  bool valid = false;
  Vec3 centre;
  float radius = 0;
  Vec3 eye;
  Vec3 light_direction;
  int map_size = 0;
};

struct Renderer::Gpu {
  const void* context = nullptr;  // the GL context all of this lives in
  ScenePass scene;
  ShadowPass shadow;
  SkyPass sky;
  MarkerPass markers;
  OverlayPass overlay;
  UpscalePass upscale;
  TownMapPass town_maps;
  std::vector<GpuMesh> meshes;  // the built-in meshes (gpu_mesh() finds one)
  std::vector<GpuBatch> batches, shadow_batches;
  std::vector<DrawItem> static_items;  // every batched renderer, for drawing near cells one by one
  uint32_t build = 0;   // the static batch build on the GPU (0: none)
  size_t batched = 0;   // static renderers in it
  InstanceBuffer instances;
  GpuTextures textures;
  std::vector<MaterialUniforms> materials;
  uint32_t materials_version = 0;
  uint32_t triangles_per_flush = 0;  // FlushPacer's pace: 0 on a GPU

  // Offscreen pictures: a multisampled one drawn into, and a plain one it is resolved into.
  unsigned msaa_fbo = 0, msaa_colour = 0, msaa_depth = 0;
  unsigned plain_fbo = 0, plain_colour = 0, plain_depth = 0;
  int offscreen_w = 0, offscreen_h = 0;
  // The window's 3D view when drawn below the window's size (render_scale < 1).
  unsigned scaled_fbo = 0, scaled_colour = 0, scaled_depth = 0;  // the colour is a texture, the depth a renderbuffer
  int scaled_w = 0, scaled_h = 0;

  // Reused every frame.
  SceneFrame frame;
  std::vector<DrawGroup> groups, shadow_groups;
  ShadowMapState shadow_state;
  ShadowView shadow_view;
  StillFrame still;
  uint64_t frame_number = 0;
  std::vector<std::pair<unsigned, uint64_t>> pictures_drawn;  // a camera's picture, and the frame it was drawn in

  // Whether the camera picture in `fbo` is to be drawn this frame: at least every `interval` frames,
  // and at once the first time.
  bool picture_due(unsigned fbo, int interval) {
    for (auto& [target, at] : pictures_drawn) {
      if (target != fbo) continue;
      if (frame_number - at < uint64_t(std::max(interval, 1))) return false;
      at = frame_number;
      return true;
    }
    pictures_drawn.emplace_back(fbo, frame_number);
    return true;
  }
  std::vector<uint32_t> near_members;
  std::vector<uint32_t> moving_members, resting_members;  // of frame.dynamic, this frame's shadow casters
  RestingItems resting;
  UiDrawList overlay_list;  // this frame's, built before the view is drawn
  OverlayCover cover;
  bool view_hidden = false;  // this frame's overlay hides the whole view: it is not drawn

  // Builds the overlay's programs. The 3D passes' programs and the built-in meshes wait for the
  // first frame with a camera (ensure_3d): a launch shows its splash without building them.
  Status init(int shadow_map_size, bool cheap_shading);
  Status ensure_3d();
  bool ready_3d = false;
  std::string error_3d;  // why the 3D passes could not be built, once they could not
  int shadow_map_size = 0;
  bool cheap_shading = false;
  void destroy();

  // The steps of a frame (renderer_frame.cpp), after the scene was gathered into `frame`.
  std::vector<FramePass> plan_passes(const Target& target, TextureBank* bank);
  void plan_shadows(const FramePass& main, float aspect, LightingParams& light, ShadowPlan& plan);
  void plan_groups(std::vector<FramePass>& passes);
  // Appends to `groups` the still scenery `view` sees one by one; `merged` gets the batches it
  // sees merged, near to far.
  void plan_statics(const ViewParams& view, std::vector<const GpuBatch*>& merged);
  // Brings the town maps' pictures up to date (town_map_pass.cpp), a map's own picture at most
  // every `interval` frames; before the frame's own upload of the instances, after its groups are
  // planned.
  void draw_town_maps(TextureBank* bank, const LightingParams& light, uint32_t identity, int interval,
                      RenderStats& stats);
  void draw_pass(const FramePass& pass, const LightingParams& light, uint32_t identity, double seconds,
                 FlushPacer& pacer, RenderStats& stats);
  // The 3D view stretched into the final target, then the overlay and the readout (when not empty)
  // over it. With `may_keep` (the window), a frame whose 3D view was kept (stats.still) and whose
  // overlay is the one last drawn is the picture the window shows already: then nothing is drawn
  // and it returns false.
  bool finish(const Target& target, TextureBank* bank, const std::string& readout, bool may_keep,
              RenderStats& stats);
  bool shown_valid = false;  // the window shows the picture of the last finish() with may_keep
  // No camera drew this frame (the splash, the menus): the 3D view is only its clear colour, which
  // finish() clears the final target to instead of stretching it. On software GL the stretch's blit
  // program is built at its first use, a third of the splash's first frame.
  bool scene_blank = false;
  uint64_t pictures_drawn_count = 0;  // camera pictures drawn so far: the overlay shows them

  Status ensure_offscreen(int width, int height, int samples);
  void destroy_offscreen();
  Status ensure_scaled(int width, int height);
  void destroy_scaled();
};

// Where a frame goes: the 3D view into `scene_fbo` (width x height), resolved or stretched (when
// different) into `final_fbo` (final_width x final_height), where the overlay is drawn. Sizes in
// pixels; the overlay is laid out for the window's size.
struct Renderer::Target {
  unsigned scene_fbo = 0, final_fbo = 0;
  int width = 0, height = 0;
  int final_width = 0, final_height = 0;
  int window_width = 0, window_height = 0;
};

}  // namespace fd

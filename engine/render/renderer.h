#pragma once
// The picture of each frame. As a System, render() draws the world into the attached window: every
// active, enabled camera in depth order (render targets' cameras first), each with the sun's soft
// shadows, hemisphere ambient light, fog, the sky gradient and the destination markers; then the
// overlay (the UI) over everything; then it shows the frame.
//
// Without a window nothing is drawn each frame (headless runs), but screenshot() still works when a
// display exists: it opens a hidden window with its own GL context the first time, and draws into an
// offscreen picture.
//
//   auto window = ...Window::open(...);            // the app, before the world
//   auto& r = world.add_system<Renderer>(options);
//   r.attach_window(window.get()); r.set_overlay(&ui); r.set_textures(&bank);
//   loop: window->poll_events(world.app(), input_sink); world.frame(dt);   // render() presents
//
// GL resources belong to the window's context: detach the window (attach_window(nullptr)) or
// destroy the renderer before destroying the window.
#include <memory>
#include <string>

#include "engine/core/status.h"
#include "engine/render/frame_meter.h"
#include "engine/render/frame_params.h"
#include "engine/render/material_library.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"

namespace fd {

class OverlaySource;
class Window;

struct RendererOptions {
  std::string materials_folder;  // assets/materials; empty: code-made materials only
  int shadow_map_size = 0;       // texels along a side; 0: by the device (kShadowMapSize, kSoftwareShadowMapSize)
  int msaa_samples = 4;          // of offscreen pictures (screenshots)
  // Triangles drawn between flushes of the GL commands (flush_pacer.h); 0 never flushes; below 0:
  // by the device (kSoftwareTrianglesPerFlush on software GL, none on a GPU).
  int triangles_per_flush = -1;
  // Pixels of the 3D view per window pixel along each side; the view is then stretched to the
  // window pixel for pixel (nearest, so a half-scale view stays sharp) and the UI is drawn over it
  // at full size. 0: by the device (kSoftwareRenderScale on software GL, 1 on a GPU).
  float render_scale = 0;
  // Lit once a vertex with one shadow lookup a pixel (1), or per pixel with four (0); below 0: by
  // the device (the first on software GL).
  int cheap_shading = -1;
  // Frames between redraws of the cameras that draw into pictures (the minimap); 0: by the device
  // (kSoftwarePictureInterval on software GL, every frame on a GPU).
  int picture_interval = 0;
};

// The minimap's top view costs about an eighth of a walking frame on software GL; it moves slowly
// enough that twenty redraws a second look the same.
constexpr int kSoftwarePictureInterval = 3;

constexpr int kShadowMapSize = 2048;
// On software GL the map is drawn on the CPU whenever anything that casts a shadow moves: a quarter
// of the texels saves about a fifth of a walking frame (measured with the windowed benchmark), and
// the shadows' edges stay soft through the map's linear filter.
constexpr int kSoftwareShadowMapSize = 1024;

// The 3D view's scale on a software rasteriser, whose cost grows with the pixels shaded: a quarter
// of the pixels at half scale.
constexpr float kSoftwareRenderScale = 0.5f;

// The scale in effect: `asked` when above 0 (kept within 0.1 .. 1), else the device's own.
float pick_render_scale(float asked, bool software);

class Renderer : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Render;
  static constexpr int kScreenshotWidth = 1280, kScreenshotHeight = 720;

  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;

  // The window drawn into each frame, or null. Switching frees what the GPU held for the old one.
  void attach_window(Window* window);
  Window* window() const { return window_; }
  void set_overlay(OverlaySource* overlay) { overlay_ = overlay; }
  // Pictures for the overlay and render targets for cameras' `target_texture`.
  void set_textures(TextureBank* textures) { textures_ = textures; }
  MaterialLibrary& materials() { return materials_; }

  void render(World& world) override;
  void scene_unloaded(World& world) override;
  // Merges the static renderers again with the next frame (they are merged by themselves after a
  // scene loads and whenever the set of showing static renderers changes).
  void rebuild_static_batches() { force_rebuild_ = true; }

  // Draws the current frame offscreen at 1280 x 720 (overlay included) and writes it as a PNG. With
  // a window attached, the frame is drawn into the window instead, as the player sees it (at the
  // render scale, with the readout when shown), and read back from there.
  Status screenshot(World& world, const std::string& png_path);
  // Draws the current frame into the attached window as render() does; `out` gets the window's
  // pixels (RGBA, rows from the top) before they are shown.
  Status render_window(World& world, ImageData& out) {
    if (!window_) return Status::error("no window is attached");
    return draw_window(world, &out);
  }
  // Draws the current frame offscreen; `out` gets its pixels (RGBA, rows from the top).
  Status render_offscreen(World& world, int width, int height, ImageData& out);

  // Counts of the last frame drawn.
  const RenderStats& stats() const { return stats_; }
  // Whether the last render() showed a new picture. A still screen (the same 3D view and the same
  // UI as the frame before) is neither drawn nor shown again: the window keeps showing it.
  bool presented() const { return presented_; }
  // The timing of the frames shown in the window (not of offscreen pictures).
  FrameMeter& meter() { return meter_; }
  // The frame-rate readout over the picture; F3 turns it on and off.
  void show_readout(bool on) { readout_ = on; }
  bool readout_shown() const { return readout_; }
  // The scale the 3D view is drawn at in the window (see RendererOptions::render_scale); 1 until
  // the device is known. set_render_scale(0) goes back to the device's choice.
  float render_scale() const { return render_scale_; }
  void set_render_scale(float scale);
  // While held, render() draws nothing into the window (a benchmark's unmeasured setup).
  void hold_drawing(bool held) { held_ = held; }
  // The GPU's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), once something was drawn.
  const std::string& device_name() const { return device_name_; }

 private:
  struct Gpu;
  struct Target;
  Status ensure_gpu();
  void release_gpu();
  // False when nothing needed drawing (see Gpu::finish).
  bool draw_frame(World& world, const Target& target, bool may_keep);
  void rebuild_batches(World& world);
  void refresh_materials();
  // One frame into the window, read back into `capture` before it is shown when not null.
  Status draw_window(World& world, ImageData* capture);
  static void read_pixels(unsigned fbo, int width, int height, ImageData& out);

  RendererOptions options_;
  MaterialLibrary materials_;
  Window* window_ = nullptr;
  std::unique_ptr<Window> hidden_window_;  // made for screenshots when no window is attached
  OverlaySource* overlay_ = nullptr;
  TextureBank* textures_ = nullptr;
  std::unique_ptr<Gpu> gpu_;
  std::string gpu_error_;
  bool force_rebuild_ = true;
  uint32_t next_build_ = 1;
  RenderStats stats_;
  std::string device_name_;
  bool software_ = false;
  float render_scale_ = 1;
  FrameMeter meter_;
  bool readout_ = false;
  bool held_ = false;
  bool presented_ = false;
  int target_camera_interval_ = 1;
};

}  // namespace fd

#pragma once
// The user interface over the 3D view: the overlay source's triangles in window pixels, textured
// from the texture bank, clipped by each command's scissor rectangle, blended over the picture.
//
// The overlay is drawn into a picture of its own (premultiplied colour over transparent) and only
// its tiles that changed are drawn again; each frame that picture's covered tiles are blended over
// the view in one draw. A HUD that stands still thus costs one textured pass over the pixels it
// covers, whatever its number of panels, glyphs and layers.
#include "engine/core/status.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"
#include "engine/render/internal/gpu_textures.h"
#include "engine/render/internal/overlay_tiles.h"
#include "engine/draw/ui_draw_list.h"

namespace fd {

class OverlayPass {
 public:
  Status init();
  void destroy();
  // Compares `list` with the last one prepared; true when some pixel of the overlay may differ
  // from last time. `window_w` x `window_h` is the size the list was built for (window pixels);
  // the target has `target_w` x `target_h` pixels (more on a high-DPI screen). `pictures_drawn`
  // counts the camera pictures drawn so far: commands showing one change when it moves on.
  bool prepare(const UiDrawList& list, int window_w, int window_h, int target_w, int target_h, TextureBank* bank,
               const GpuTextures& textures, uint64_t pictures_drawn);
  // Draws the list last prepared over framebuffer `target_fbo`, which it leaves bound. `opaque`:
  // the list covers every pixel with an opaque one (a page over the whole window), so its picture
  // is copied rather than blended.
  void draw(const UiDrawList& list, unsigned target_fbo, bool opaque, TextureBank* bank, GpuTextures& textures,
            RenderStats& stats);

 private:
  void draw_commands(const UiDrawList& list, const PixelRect& area, const std::vector<unsigned>& gl_textures,
                     TextureBank* bank, GpuTextures& textures, RenderStats& stats);
  bool ensure_cache(int width, int height);

  ShaderProgram programs_[3];  // colour only, textured, coverage from a texture's alpha
  ShaderProgram composite_;    // the overlay's picture over the view
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned composite_vao_ = 0, composite_vbo_ = 0;
  unsigned cache_fbo_ = 0, cache_texture_ = 0;
  int cache_w_ = 0, cache_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  OverlayTiles tiles_;
  std::vector<uint64_t> versions_;
  std::vector<float> corners_;  // the composite's triangles, target pixels
};

}  // namespace fd

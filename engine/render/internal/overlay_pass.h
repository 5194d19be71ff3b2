#pragma once
// The user interface over the 3D view: the overlay source's triangles in window pixels, textured
// from the texture bank, clipped by each command's scissor rectangle, blended over the picture.
#include "engine/core/status.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"
#include "engine/render/internal/gpu_textures.h"
#include "engine/draw/ui_draw_list.h"

namespace fd {

class OverlayPass {
 public:
  Status init();
  void destroy();
  // `window_w` x `window_h` is the size the list was built for (window pixels); the target has
  // `target_w` x `target_h` pixels (more on a high-DPI screen).
  void draw(const UiDrawList& list, int window_w, int window_h, int target_w, int target_h, TextureBank* bank,
            GpuTextures& textures, RenderStats& stats);

 private:
  ShaderProgram programs_[3];  // colour only, textured, coverage from a texture's alpha
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace fd

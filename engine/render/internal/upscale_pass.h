#pragma once
// The 3D view drawn below the window's size (render scale < 1) stretched into the window, each view
// pixel an exact block of window pixels (nearest, as glBlitFramebuffer's GL_NEAREST would do).
//
// It is one screen-covering triangle of a tiny program rather than a blit: on Mesa's llvmpipe a
// scaled blit goes through the driver's own blit shaders, which are compiled afresh in every process
// (about 35 ms of the first frame), while this program is compiled once and then found in the
// driver's shader cache. The program is built at its first use: frames without a 3D view never need it.
#include "engine/core/status.h"
#include "engine/render/internal/full_screen_program.h"

namespace fd {

class UpscalePass {
 public:
  UpscalePass();
  void destroy();
  // Draws `view` (a texture of view_width x view_height) over the whole of the bound framebuffer,
  // which is width x height. Leaves depth testing, blending and the scissor test off.
  Status draw(unsigned view, int view_width, int view_height, int width, int height);

 private:
  FullScreenProgram program_;
};

}  // namespace fd

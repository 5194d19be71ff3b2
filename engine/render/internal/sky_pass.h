#pragma once
// The sky behind everything: a gradient from the horizon up to the top colour, a soft glow around the
// sun, and the horizon colour below it, so fogged ground meets the sky without a seam. Drawn after
// the opaque geometry, only where nothing else is.
#include "engine/core/status.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"

namespace fd {

class SkyPass {
 public:
  Status init();
  void destroy();
  void draw(const ViewParams& view, const LightingParams& light, RenderStats& stats);

 private:
  ShaderProgram program_;
  unsigned vao_ = 0;
};

}  // namespace fd

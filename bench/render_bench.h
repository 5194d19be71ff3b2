#pragma once
#include <string>

namespace fd::bench {

struct RenderFigures {
  std::string error;   // why it did not run (no Xvfb, no GL); empty when it ran
  std::string device;  // the GL renderer's name
  int objects = 0, frames = 0, width = 0, height = 0;
  // The grid as static renderers (merged per material) and as moving ones (instanced per mesh and
  // material); milliseconds per frame including the shadow map, the sky and presenting the frame.
  double static_ms_per_frame = 0, dynamic_ms_per_frame = 0;
  int static_draw_calls = 0, dynamic_draw_calls = 0;
  int triangles = 0;
};

// A grid of 2,000 objects (six shapes, eight materials) on a ground plane under the sun, drawn in a
// 1280 x 720 window with shadows; under an Xvfb of its own when $DISPLAY is not set.
RenderFigures run_render_bench(int frames);

}  // namespace fd::bench

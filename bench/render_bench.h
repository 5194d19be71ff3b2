#pragma once
#include <string>

namespace fd::bench {

struct RenderFigures {
  std::string error;   // why it did not run (no Xvfb, no GL); empty when it ran
  std::string device;  // the GL renderer's name
  int objects = 0, frames = 0, width = 0, height = 0;
  // Milliseconds of wall time per frame, shadow map, sky and presenting the frame included: the grid
  // as static renderers (merged per material and cell) and as moving ones (instanced; each bobs and
  // turns a little every frame, so their shadows are drawn again every frame), in the window
  // the game opens (no multisampling on a software renderer); then static again with 4x
  // multisampling forced on (what it would cost there).
  double static_ms_per_frame = 0, dynamic_ms_per_frame = 0, static_msaa_ms_per_frame = 0;
  // Processor time of the whole process per frame (every GL worker thread counts), static grid.
  double static_cpu_ms_per_frame = 0;
  int static_draw_calls = 0, dynamic_draw_calls = 0;
  int triangles = 0;  // drawn per frame, shadow map included, static grid
};

// A grid of 2,000 objects (six shapes, eight materials) on a ground plane under the sun, drawn in a
// 1280 x 720 window with shadows; under an Xvfb of its own when $DISPLAY is not set.
RenderFigures run_render_bench(int frames);

}  // namespace fd::bench

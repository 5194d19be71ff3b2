#pragma once

namespace fd::bench {

struct UiFigures {
  int elements = 0, frames = 0;
  double ms_per_frame = 0;      // the interface's step (touches, hit testing) and building its triangles
  int vertices = 0, commands = 0;
};

// A screen of 500 elements (panels, buttons with labels, radial fills) at 1280 x 720, with a finger
// moving over it: what the interface costs the processor each frame, before any drawing.
UiFigures run_ui_bench(int frames);

}  // namespace fd::bench

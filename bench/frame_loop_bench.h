#pragma once
#include <string>

namespace fd::bench {

struct FrameLoopFigures {
  double ns_per_component = 0;  // mean frame time / the 10,000 components with an ordinary step
  double ms_per_frame = 0;
  size_t objects = 0, sequences = 0, calls = 0;
};

// 10,000 objects with an ordinary step each, 2,500 running timed sequences and 2,500 pending delayed calls.
FrameLoopFigures run_frame_loop_bench(int frames);

}  // namespace fd::bench

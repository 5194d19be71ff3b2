#pragma once
#include <cstdint>

namespace fd {

// Time as components see it in the current frame. Seconds.
struct FrameTime {
  // The fixed physics step, in scaled seconds.
  static constexpr float kFixedStep = 0.02f;
  // Real frame times are clamped to this so a stall (a breakpoint, a dragged window) does not turn
  // into one huge step.
  static constexpr float kMaxFrameTime = 0.1f;

  float delta = 0;           // scaled duration of this frame
  float unscaled_delta = 0;  // real (clamped) duration of this frame
  double time = 0;           // scaled time since the world started
  double unscaled_time = 0;
  float time_scale = 1;      // 0 pauses everything that counts game time
  uint64_t frame = 0;        // number of the current frame, from 1
};

}  // namespace fd

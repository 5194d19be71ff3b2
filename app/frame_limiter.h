#pragma once
// Paces the windowed loop to a rate when the display does not: with vsync off, or on a display that
// took the vsync request and still shows frames as fast as they come (a virtual display does). Each
// frame has a deadline one period after the last; a frame that finishes early waits for it, and a
// loop that falls a whole period behind starts counting again from now rather than rushing frames
// to catch up.
#include <cstddef>
#include <vector>

namespace fd {

class FrameLimiter {
 public:
  // `fps` 0: no limit. `vsync`: whether the display was asked to pace the frames; the limiter then
  // stays out of the way unless the frames come in far faster than `fps`.
  FrameLimiter(double fps, bool vsync) : period_(fps > 0 ? 1.0 / fps : 0), active_(fps > 0 && !vsync) {}

  // Seconds to sleep now, at time `now` (seconds, any steady clock), once the frame was shown.
  double wait(double now);
  bool active() const { return active_; }

 private:
  // Frames looked at before deciding that vsync does not wait, and how much faster they must come.
  static constexpr std::size_t kProbeFrames = 30;
  static constexpr double kTooFast = 0.6;  // median frame below this share of the period

  double period_;
  bool active_;
  bool started_ = false;
  double deadline_ = 0, last_ = 0;
  std::vector<double> probe_;
};

}  // namespace fd

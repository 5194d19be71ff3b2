#include "app/frame_limiter.h"

#include <algorithm>

namespace fd {

double FrameLimiter::wait(double now) {
  if (period_ <= 0) return 0;
  if (!started_) {
    started_ = true;
    last_ = now;
    deadline_ = now + period_;
    return 0;
  }
  if (!active_) {
    // Vsync was asked for: watch whether it holds the frames back.
    if (probe_.size() < kProbeFrames) {
      probe_.push_back(now - last_);
      if (probe_.size() == kProbeFrames) {
        std::nth_element(probe_.begin(), probe_.begin() + kProbeFrames / 2, probe_.end());
        active_ = probe_[kProbeFrames / 2] < period_ * kTooFast;
        deadline_ = now;  // the beat starts with this frame
      }
    }
    last_ = now;
    if (!active_) return 0;
  }
  last_ = now;
  if (now >= deadline_ + period_) deadline_ = now;  // a whole period behind: no catching up
  double sleep = std::max(deadline_ - now, 0.0);
  deadline_ += period_;
  return sleep;
}

}  // namespace fd

#include "engine/render/internal/resting_items.h"

#include <cstring>

namespace fd {

void RestingItems::update(std::vector<DrawItem>& items) {
  ++frame_;
  for (DrawItem& d : items) {
    d.resting = false;
    if (!d.renderer) continue;
    auto [it, added] = seen_.try_emplace(d.renderer);
    Seen& s = it->second;
    // Exactly equal, bit for bit: a transform that drifts by any amount moves its shadow.
    if (!added && s.frame + 1 == frame_ && std::memcmp(s.model.m, d.model.m, sizeof s.model.m) == 0) {
      if (s.still_frames < kRestFrames) ++s.still_frames;
    } else {
      s.model = d.model;
      s.still_frames = 0;
    }
    s.frame = frame_;
    d.resting = s.still_frames >= kRestFrames;
  }
  // Forget what was not drawn this frame: it starts again from moving when it shows again.
  if (seen_.size() > items.size()) {
    for (auto it = seen_.begin(); it != seen_.end();) {
      it = it->second.frame == frame_ ? std::next(it) : seen_.erase(it);
    }
  }
}

}  // namespace fd

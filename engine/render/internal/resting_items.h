#pragma once
// Which of the frame's moving-kind items (not in a static batch) have stood still for a while. Most of
// them are props and furniture that only move when pushed; while they stand, their shadows can live
// in the kept map of the still casters instead of being drawn again every frame. Pure code.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/scene_gather.h"

namespace fd {

class RestingItems {
 public:
  // Frames an item must keep exactly the same transform before it counts as resting: each change
  // between moving and resting draws the kept map again, so something that stops for a moment (a
  // walker at a crossing, a door at the end of its swing) had better stay moving.
  static constexpr uint32_t kRestFrames = 60;

  // Sets each item's `resting` from the transforms seen before; items without a renderer id never rest.
  // Renderers not seen this frame are forgotten.
  void update(std::vector<DrawItem>& items);
  size_t tracked() const { return seen_.size(); }

 private:
  struct Seen {
    Mat4 model;
    uint32_t still_frames = 0;
    uint64_t frame = 0;
  };
  std::unordered_map<ComponentId, Seen> seen_;
  uint64_t frame_ = 0;
};

}  // namespace fd

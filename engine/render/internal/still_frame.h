#pragma once
// A still 3D view (a menu over a standing scene, a paused game, a panel) is not drawn again: the
// picture of the last frame is kept in the renderer's own target and only the UI is drawn over it.
// The signature covers everything the view's picture is made from; the marker rings pulse with the
// clock, so a view with markers is never still. Internal to engine/render.
#include <cstdint>
#include <vector>

#include "engine/render/frame_params.h"
#include "engine/render/internal/scene_gather.h"

namespace fd {

struct FramePass;

// Equal for two frames whose pictures are equal: the cameras' views and targets, the light and
// environment, every drawn item's mesh, material and transform, the static batch build and the
// materials.
uint64_t still_signature(const SceneFrame& frame, const std::vector<FramePass>& passes, const LightingParams& light,
                         uint32_t batch_build, uint32_t materials_version);

struct StillFrame {
  bool valid = false;
  unsigned fbo = 0;
  int width = 0, height = 0;
  uint64_t signature = 0;

  bool holds(unsigned target_fbo, int w, int h, uint64_t now) const {
    return valid && fbo == target_fbo && width == w && height == h && signature == now;
  }
};

}  // namespace fd

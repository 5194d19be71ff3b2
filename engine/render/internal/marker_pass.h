#pragma once
// Destination markers: a glowing ring with a soft halo on the ground and a beam of light fading
// upwards, pulsing gently, added onto the picture (additive blending) after the opaque geometry,
// tested against its depth but not hiding anything.
#include <vector>

#include "engine/core/status.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"
#include "engine/render/internal/gpu_mesh.h"
#include "engine/render/internal/scene_gather.h"

namespace fd {

class MarkerPass {
 public:
  Status init();
  void destroy();
  // `seconds`: real time, so markers keep pulsing while the game is paused.
  void draw(const ViewParams& view, const std::vector<MarkerItem>& markers, double seconds, RenderStats& stats);

 private:
  ShaderProgram program_;
  GpuMesh ring_, beam_, halo_;
  InstanceBuffer instances_;
};

}  // namespace fd

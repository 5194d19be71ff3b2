#pragma once
// The sun's shadow map: the depth of every shadow caster seen from the sun, in a square depth
// texture that the lit shader compares against (with filtering, for soft edges).
#include <vector>

#include "engine/core/status.h"
#include "engine/render/internal/draw_groups.h"
#include "engine/render/internal/flush_pacer.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"
#include "engine/render/internal/scene_pass.h"

namespace fd {

class ShadowPass {
 public:
  Status init(int size);
  void destroy();
  int size() const { return size_; }
  unsigned texture() const { return depth_; }
  // Clears the map and draws the casters with `light_view_projection`: the merged caster batches and
  // the instanced groups, flushing as `pacer` says. Leaves the map's framebuffer bound; the caller
  // binds its own target next.
  void draw(const Mat4& light_view_projection, const std::vector<const GpuBatch*>& merged,
            const std::vector<DrawGroup>& groups, const std::vector<GpuMesh>& meshes, const InstanceBuffer& instances,
            uint32_t identity_instance, FlushPacer& pacer, RenderStats& stats);

 private:
  ShaderProgram program_;
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace fd

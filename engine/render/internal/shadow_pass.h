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
#include "engine/render/internal/shadow_regions.h"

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

  // The map in two steps, for views where only a few casters move: the still casters into a map of
  // their own, drawn again only when they or the light's view change (draw_still), and each frame a
  // copy of it with the moving casters drawn over (draw_moving): only the pieces `restore` names are
  // copied, the texels where moving casters were drawn before or are drawn now. Both leave their
  // framebuffer bound.
  void draw_still(const Mat4& light_view_projection, const std::vector<const GpuBatch*>& merged,
                  const DrawGroup* groups, size_t group_count, const std::vector<GpuMesh>& meshes,
                  const InstanceBuffer& instances, uint32_t identity_instance, FlushPacer& pacer, RenderStats& stats);
  void draw_moving(const Mat4& light_view_projection, const std::vector<TexelRect>& restore, const DrawGroup* groups,
                   size_t group_count, const std::vector<GpuMesh>& meshes, const InstanceBuffer& instances,
                   FlushPacer& pacer, RenderStats& stats);

 private:
  void begin(unsigned fbo, bool clear, const Mat4& light_view_projection);
  void draw_casters(const std::vector<const GpuBatch*>& merged, const DrawGroup* groups, size_t group_count,
                    const std::vector<GpuMesh>& meshes, const InstanceBuffer& instances, uint32_t identity_instance,
                    FlushPacer& pacer, RenderStats& stats);
  void end();
  static bool make_map(int size, unsigned& fbo, unsigned& depth);

  ShaderProgram program_;
  unsigned fbo_ = 0, depth_ = 0;
  unsigned still_fbo_ = 0, still_depth_ = 0;  // the still casters alone
  int size_ = 0;
};

}  // namespace fd

#pragma once
// The lit, opaque geometry of one view: static batches and instanced dynamic groups, shaded with the
// sun (soft shadows), hemisphere ambient light, the material's pattern and glow, and fog.
#include <vector>

#include "engine/core/status.h"
#include "engine/render/internal/draw_groups.h"
#include "engine/render/internal/flush_pacer.h"
#include "engine/render/frame_params.h"
#include "engine/render/internal/gl_shader.h"
#include "engine/render/internal/gpu_mesh.h"
#include "engine/render/mesh_builder.h"

namespace fd {

// A merged static batch (batcher.h) on the GPU.
struct GpuBatch {
  GpuMesh mesh;
  int material = 0;  // -1: shadow casters
  Vec3 bounds_min, bounds_max, centre;
  float radius = 0;
  float largest_detailed = 0;
  std::vector<uint32_t> members;  // into the renderer's static draw items
  // Whether `lod`'s view is close enough that the members draw one by one, at their own detail.
  bool near(const LodView& lod) const {
    return largest_detailed > 0 &&
           lod.pick(largest_detailed, distance_to_box(lod.eye, bounds_min, bounds_max)) < kMeshLods - 1;
  }
};

// Puts the merged batches a view draws in order: near to far by their bounds, then the flat layers
// of the ground (grass, asphalt, road marks), the highest first. A layer drawn after what stands on
// it, and after the layers laid over it, is shaded only where it shows.
void order_batches(std::vector<const GpuBatch*>& merged, Vec3 eye);

// The built-in meshes on the GPU are kept at index * kMeshLods + lod.
inline const GpuMesh& gpu_mesh(const std::vector<GpuMesh>& meshes, int mesh, int lod) {
  return meshes[size_t(mesh) * kMeshLods + size_t(lod)];
}

// The vertex shader every mesh pass shares: instance attributes in, world position, normal and
// pattern coordinates out.
extern const char* const kInstancedVertexShader;

class ScenePass {
 public:
  // `cheap`: light once a vertex and take one shadow lookup, for a software rasteriser, where
  // every instruction of the fragment shader is paid per pixel on the CPU.
  Status init(bool cheap);
  void destroy();
  // Draws the merged batches and the instanced groups, flushing as `pacer` says. The view's cutaway
  // opens the merged batches (static scenery) and the see-through groups.
  void draw(const ViewParams& view, const LightingParams& light, const std::vector<const GpuBatch*>& merged,
            const DrawGroup* groups, size_t group_count, const std::vector<GpuMesh>& meshes,
            const InstanceBuffer& instances, uint32_t identity_instance,
            const std::vector<MaterialUniforms>& materials, FlushPacer& pacer, RenderStats& stats);

 private:
  static bool fancy(const MaterialUniforms& m);
  static void set_material(ShaderProgram& program, const MaterialUniforms& m);
  static void set_frame(ShaderProgram& program, const ViewParams& view, const LightingParams& light);
  static void set_cutaway(ShaderProgram& program, const ViewParams& view);
  // Plain materials, materials with a pattern or a highlight; then both again for cut-away scenery.
  ShaderProgram programs_[4];
};

}  // namespace fd

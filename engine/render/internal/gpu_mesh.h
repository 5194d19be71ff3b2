#pragma once
// Meshes on the GPU, drawn instanced: every draw reads its objects' transforms from an instance
// buffer, so many copies of one mesh with one material cost a single call. Only with a GL context.
#include <cstdint>
#include <vector>

#include "engine/render/mat4.h"
#include "engine/render/mesh_data.h"

namespace fd {

// One object as the vertex shaders read it: attributes 3-6 the model matrix's columns, 7-9 the
// normal matrix's, 10 the pattern scale.
struct GpuInstance {
  float model[16];
  float normal[9];
  float pattern_scale[3];
};

class InstanceBuffer {
 public:
  void clear() { cpu_.clear(); }
  // Returns the new instance's index.
  uint32_t push(const Mat4& model, const Mat3& normal, Vec3 pattern_scale);
  uint32_t size() const { return uint32_t(cpu_.size()); }
  const GpuInstance* data() const { return cpu_.data(); }
  // Sends everything pushed since clear() to the GPU; draws issued before keep what they read.
  void upload();
  unsigned buffer() const { return vbo_; }
  void destroy();

 private:
  std::vector<GpuInstance> cpu_;
  unsigned vbo_ = 0;
};

class GpuMesh {
 public:
  void upload(const MeshData& mesh);
  void destroy();
  bool valid() const { return vao_ != 0; }
  uint32_t index_count() const { return index_count_; }
  // Draws `count` instances from `first` on of the instance buffer.
  void draw(const InstanceBuffer& instances, uint32_t first, uint32_t count) const;

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t index_count_ = 0;
};

}  // namespace fd

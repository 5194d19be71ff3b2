/*
 * Keeps meshes and per-object transforms in GL buffers and draws many copies of a mesh in one
 * call. Instances are pushed into CPU memory, sent by InstanceBuffer::upload(), then read by
 * GpuMesh::draw() as a range. The mesh's vertex array holds its own vertex layout permanently,
 * while the instance attributes are pointed at the right bytes on each draw.
 */
#include "engine/render/internal/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

namespace fd {
namespace {

const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Touches only CPU memory: the returned index is good for drawing once upload() has run.
uint32_t InstanceBuffer::push(const Mat4& model, const Mat3& normal, Vec3 pattern_scale) {
  GpuInstance g;
  std::memcpy(g.model, model.m, sizeof g.model);
  std::memcpy(g.normal, normal.m, sizeof g.normal);
  g.pattern_scale[0] = pattern_scale.x;
  g.pattern_scale[1] = pattern_scale.y;
  g.pattern_scale[2] = pattern_scale.z;
  cpu_.push_back(g);
  return uint32_t(cpu_.size() - 1);
}

void InstanceBuffer::upload() {
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time: the driver keeps the old one for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cpu_.size() * sizeof(GpuInstance)), cpu_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::destroy() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vbo_ = 0;
}

void GpuMesh::upload(const MeshData& mesh) {
  destroy();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is recorded in the vertex array, so this must happen while vao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  static_assert(sizeof(MeshVertex) == 9 * sizeof(float), "vertices are packed floats");
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(a * 3 * sizeof(float)));
  }
  // Divisor 1 advances these attributes once per instance instead of per vertex. Their pointers
  // are left to draw(), which knows the buffer and the first instance.
  for (GLuint a = 3; a <= 10; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  index_count_ = uint32_t(mesh.indices.size());
}

void GpuMesh::destroy() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  index_count_ = 0;
}

void GpuMesh::draw(const InstanceBuffer& instances, uint32_t first, uint32_t count) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances.buffer());
  // The first instance is chosen by shifting the attribute pointers, as the draw call below takes
  // no starting instance. An instance is 28 floats, 112 bytes, so first = 10 starts reading at
  // byte 1120.
  size_t base = size_t(first) * sizeof(GpuInstance);
  constexpr GLsizei stride = sizeof(GpuInstance);
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(GpuInstance, model) + c * 16));
  }
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(GpuInstance, normal) + c * 12));
  }
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(GpuInstance, pattern_scale)));
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(index_count_), GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

}  // namespace fd

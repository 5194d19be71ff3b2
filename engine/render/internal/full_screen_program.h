#pragma once
// A program drawn as one triangle over the whole bound framebuffer, with no vertex attributes (the
// vertex shader makes the corners from gl_VertexID): the upscale and the town map's cut. It is built
// at its first use, and one that failed to build is not built again every frame.
#include <string>

#include "engine/core/status.h"
#include "engine/render/internal/gl_shader.h"

namespace fd {

class FullScreenProgram {
 public:
  FullScreenProgram(const char* name, const char* vertex, const char* fragment)
      : name_(name), vertex_(vertex), fragment_(fragment) {}
  void destroy();

  // Builds the program if need be, sets a width x height viewport with depth testing, blending, the
  // scissor test and culling off and every colour channel written, binds `texture` to unit 0 and
  // makes the program current, for the caller to set its uniforms on program().
  Status begin(int width, int height, unsigned texture);
  ShaderProgram& program() { return program_; }
  // The triangle; then the texture is unbound, so that the caller may draw into it again.
  void draw();

 private:
  const char* name_;
  const char* vertex_;
  const char* fragment_;
  ShaderProgram program_;
  unsigned vao_ = 0;
  std::string error_;  // why the program could not be built, once it could not
};

}  // namespace fd

#pragma once
// A linked GPU program with its uniforms looked up by name once. Handles are plain integers here so
// that no graphics header leaks out of engine/render's .cpp files.
#include <string>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/status.h"
#include "engine/core/vec3.h"
#include "engine/render/mat4.h"

namespace fd {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  // Frees the program; only with its GL context current.
  void destroy();

  // Compiles and links. The sources start after the #version line, which is added here (desktop
  // GL 3.3 core or GLES 3.0), so every shader is written once for both.
  Status build(const std::string& name, const char* vertex_source, const char* fragment_source);
  bool valid() const { return program_ != 0; }
  void use() const;

  void set(const char* uniform, int value);
  void set(const char* uniform, float value);
  void set(const char* uniform, float x, float y);
  void set(const char* uniform, Vec3 value);
  void set(const char* uniform, const Color& rgba);
  void set(const char* uniform, const Mat4& value);

 private:
  int location(const char* uniform);
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

// GLSL shared by the passes: srgb_to_linear, linear_to_srgb, apply_fog.
extern const char* const kShaderColourFunctions;

}  // namespace fd

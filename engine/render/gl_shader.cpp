/*
 * Builds GL programs from pairs of GLSL sources and sets their uniforms by name. build() compiles
 * both stages behind the platform's prelude, links them, and stores the program only if every step
 * succeeded; otherwise the returned status carries the driver's log. Cached uniform locations
 * belong to that one program, so destroy() drops both together. The set() overloads write to
 * whichever program is current, so use() has to come first.
 */
#include "engine/render/internal/gl_shader.h"

#include <epoxy/gl.h>

#include <vector>

namespace fd {
namespace {

#if defined(__ANDROID__)
// GLSL ES fragment shaders have no default precision for floats or shadow samplers, so sources
// that omit it need these lines.
constexpr const char* kPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kPrelude = "#version 330 core\n";
#endif

// The reported length counts the closing zero and is 0 without a log; the one zeroed byte then
// yields an empty string.
std::string info_log(unsigned object, bool program) {
  int length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(size_t(length > 1 ? length : 1));
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

unsigned compile(unsigned kind, const char* body, std::string& error) {
  unsigned shader = glCreateShader(kind);
  const char* parts[] = {kPrelude, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// In srgb_to_linear, step() picks per channel: 0.04045 and above takes the power curve, darker
// values the straight line. In apply_fog, a distance of 30 with start 10 and density 0.05 gives d
// = 1, so about 63% fog.
const char* const kShaderColourFunctions = R"(
vec3 srgb_to_linear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
// Within 0.2% of the exact curve, with square roots instead of powers (much cheaper on software GL).
vec3 linear_to_srgb(vec3 c) {
  vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}
// Squared-exponential fog that starts `start` metres from the eye.
vec3 apply_fog(vec3 colour, vec3 fog_colour, float distance_to_eye, float density, float start) {
  float d = max(distance_to_eye - start, 0.0) * density;
  return mix(colour, fog_colour, 1.0 - exp(-d * d));
}
)";

void ShaderProgram::destroy() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  locations_.clear();
}

Status ShaderProgram::build(const std::string& name, const char* vertex_source, const char* fragment_source) {
  // Dropping the old program first means a failed rebuild leaves valid() false.
  destroy();
  std::string error;
  unsigned vs = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) return Status::error("shader " + name + " (vertex): " + error);
  unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return Status::error("shader " + name + " (fragment): " + error);
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deletion only marks attached shaders; they live until the program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = info_log(program, true);
    glDeleteProgram(program);
    return Status::error("shader " + name + " (link): " + error);
  }
  program_ = program;
  return Status::ok();
}

void ShaderProgram::use() const { glUseProgram(program_); }

// A name that is not an active uniform gives -1, which is cached too. GL ignores writes to -1, so
// a misspelt uniform passes silently.
int ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

void ShaderProgram::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void ShaderProgram::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void ShaderProgram::set(const char* uniform, float x, float y) { glUniform2f(location(uniform), x, y); }
void ShaderProgram::set(const char* uniform, Vec3 v) { glUniform3f(location(uniform), v.x, v.y, v.z); }
void ShaderProgram::set(const char* uniform, const Color& c) { glUniform4f(location(uniform), c.r, c.g, c.b, c.a); }
void ShaderProgram::set(const char* uniform, const Mat4& m) { glUniformMatrix4fv(location(uniform), 1, GL_FALSE, m.m); }

}  // namespace fd

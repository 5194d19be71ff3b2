#include "engine/render/internal/sky_pass.h"

#include <epoxy/gl.h>

#include <string>

namespace fd {
namespace {

// One triangle that covers the screen, at the far plane. The direction under each corner (from its
// point on the near plane to its point on the far plane) goes to the fragments unnormalised: those
// points' w is the same all over the screen for a perspective or an orthographic lens, so the
// direction interpolates exactly, and a fragment only normalises it.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
  vec4 far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
  v_dir = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Every pixel of open sky runs this on a software rasteriser: no pow. The gradient's curve up^0.55
// is fitted with a square root (within 0.01 over 0..1); the sun's disc and glow are whole powers,
// made by squaring.
const char* const kSkyFragment = R"(
in vec3 v_dir;
out vec4 o_colour;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
void main() {
  vec3 dir = normalize(v_dir);
  float up = max(dir.y, 0.0);
  vec3 colour = mix(u_horizon, u_top, 0.8608 * sqrt(up) + 0.1435 * up);
  float t = max(dot(dir, u_to_sun), 0.0);
  float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16, t64 = t32 * t32;
  float t128 = t64 * t64, t256 = t128 * t128, t512 = t256 * t256;
  float disc = t512 * t256 * t128 * t4;  // t^900
  float glow = t16 * t8;                 // t^24
  colour += u_sun_colour * (disc * 3.0 + glow * 0.12) * step(0.0, dir.y + 0.02);
  o_colour = vec4(linear_to_srgb(colour), 1.0);
}
)";

}  // namespace

Status SkyPass::init() {
  std::string fragment = std::string(kShaderColourFunctions) + kSkyFragment;
  if (Status s = program_.build("sky", kSkyVertex, fragment.c_str()); !s) return s;
  glGenVertexArrays(1, &vao_);  // core profiles draw nothing without one, even with no attributes
  return Status::ok();
}

void SkyPass::destroy() {
  program_.destroy();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

void SkyPass::draw(const ViewParams& view, const LightingParams& light, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.use();
  program_.set("u_inverse_view_projection", view.inverse_view_projection);
  program_.set("u_top", light.sky_top);
  program_.set("u_horizon", light.sky_horizon);
  program_.set("u_to_sun", light.to_sun);
  program_.set("u_sun_colour", light.sun_colour);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.draw_calls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace fd

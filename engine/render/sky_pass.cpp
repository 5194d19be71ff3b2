#include "engine/render/internal/sky_pass.h"

#include <epoxy/gl.h>

#include <string>

namespace fd {
namespace {

// One triangle that covers the screen, at the far plane. The points under each corner on the near
// and far planes go to the fragments undivided: interpolated that way they stay exact.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec4 v_near;
out vec4 v_far;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
  v_far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 v_near;
in vec4 v_far;
out vec4 o_colour;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
void main() {
  vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
  float up = max(dir.y, 0.0);
  vec3 colour = mix(u_horizon, u_top, pow(up, 0.55));
  float toward_sun = max(dot(dir, u_to_sun), 0.0);
  colour += u_sun_colour * (pow(toward_sun, 900.0) * 3.0 + pow(toward_sun, 24.0) * 0.12) * step(0.0, dir.y + 0.02);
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

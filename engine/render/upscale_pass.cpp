#include "engine/render/internal/upscale_pass.h"

#include <epoxy/gl.h>

namespace fd {
namespace {

const char* const kUpscaleVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// gl_FragCoord is the window pixel's centre: scaled down and floored, it is the view pixel that
// covers that centre, the one a nearest blit takes (below the view's size, as the centre is).
const char* const kUpscaleFragment = R"(
uniform sampler2D u_view;
uniform vec2 u_view_per_pixel;
out vec4 o_colour;
void main() {
  o_colour = texelFetch(u_view, ivec2(gl_FragCoord.xy * u_view_per_pixel), 0);
}
)";

}  // namespace

void UpscalePass::destroy() {
  program_.destroy();
  error_.clear();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

Status UpscalePass::draw(unsigned view, int view_width, int view_height, int width, int height) {
  if (!error_.empty()) return Status::error(error_);  // not built again every frame
  if (!program_.valid()) {
    if (Status s = program_.build("upscale", kUpscaleVertex, kUpscaleFragment); !s) {
      error_ = s.message();
      return s;
    }
    glGenVertexArrays(1, &vao_);  // core profiles draw nothing without one, even with no attributes
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, view);
  program_.set("u_view", 0);
  program_.set("u_view_per_pixel", float(view_width) / float(width), float(view_height) / float(height));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);  // the next frame draws into the view again
  return Status::ok();
}

}  // namespace fd

#include "engine/render/internal/upscale_pass.h"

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

UpscalePass::UpscalePass() : program_("upscale", kUpscaleVertex, kUpscaleFragment) {}

void UpscalePass::destroy() { program_.destroy(); }

Status UpscalePass::draw(unsigned view, int view_width, int view_height, int width, int height) {
  if (Status s = program_.begin(width, height, view); !s) return s;
  program_.program().set("u_view", 0);
  program_.program().set("u_view_per_pixel", float(view_width) / float(width), float(view_height) / float(height));
  program_.draw();  // and the next frame draws into the view again
  return Status::ok();
}

}  // namespace fd

#include "engine/render/internal/overlay_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace fd {
namespace {

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_window;
uniform int u_flip_v;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = u_flip_v == 1 ? vec2(a_uv.x, 1.0 - a_uv.y) : a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position.x / u_window.x * 2.0 - 1.0, 1.0 - a_position.y / u_window.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
uniform sampler2D u_texture;
// One program per mode (MODE 0 colour only, 1 colour times texture, 2 coverage from the texture's
// alpha): software GL runs every branch of a shader, so one program with a uniform switch would
// sample the texture for plain colour quads too, on every pixel of the UI.
void main() {
#if MODE == 0
  o_colour = v_colour;
#elif MODE == 1
  o_colour = v_colour * texture(u_texture, v_uv);
#else
  o_colour = vec4(v_colour.rgb, v_colour.a * texture(u_texture, v_uv).a);
#endif
}
)";

// Whether every corner of the command's triangles is fully transparent: such a quad (an invisible
// touch blocker, a faded-out panel) changes no pixel, and on software GL would still cost its area.
bool invisible(const UiDrawList& list, const UiDrawCommand& c) {
  for (uint32_t i = c.first_index; i < c.first_index + c.index_count; ++i) {
    uint32_t v = list.indices[i];
    if (v >= list.vertices.size() || list.vertices[v].color.a > 0) return false;
  }
  return true;
}

const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

Status OverlayPass::init() {
  for (int mode = 0; mode < 3; ++mode) {
    std::string fragment = "#define MODE " + std::to_string(mode) + "\n" + kOverlayFragment;
    if (Status s = programs_[mode].build("overlay", kOverlayVertex, fragment.c_str()); !s) return s;
  }
  static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices are packed floats");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return Status::ok();
}

void OverlayPass::destroy() {
  for (ShaderProgram& p : programs_) p.destroy();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
}

void OverlayPass::draw(const UiDrawList& list, int window_w, int window_h, int target_w, int target_h,
                       TextureBank* bank, GpuTextures& textures, RenderStats& stats) {
  if (list.commands.empty() || list.vertices.empty() || window_w <= 0 || window_h <= 0) return;
  // Textures first: uploading binds them, which must not disturb the draws below.
  std::vector<unsigned> gl_textures(list.commands.size(), 0);
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if (bank && list.commands[i].texture) gl_textures[i] = textures.texture(*bank, list.commands[i].texture);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
               GL_STREAM_DRAW);

  glViewport(0, 0, target_w, target_h);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (ShaderProgram& p : programs_) {
    p.use();
    p.set("u_window", float(window_w), float(window_h));
    p.set("u_texture", 0);
  }
  int bound = -1;
  glActiveTexture(GL_TEXTURE0);
  float sx = float(target_w) / float(window_w), sy = float(target_h) / float(window_h);
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const UiDrawCommand& c = list.commands[i];
    if (c.index_count == 0 || size_t(c.first_index) + c.index_count > list.indices.size()) continue;
    if (invisible(list, c)) continue;
    if (c.clip_w > 0) {
      // Window pixels from the top-left to framebuffer pixels from the bottom-left.
      int x0 = int(std::floor(float(c.clip_x) * sx)), x1 = int(std::ceil(float(c.clip_x + c.clip_w) * sx));
      int y0 = int(std::floor(float(c.clip_y) * sy)), y1 = int(std::ceil(float(c.clip_y + c.clip_h) * sy));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, target_h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    unsigned tex = gl_textures[i];
    int mode = tex == 0 ? 0 : (c.alpha_mask ? 2 : 1);
    ShaderProgram& program = programs_[mode];
    if (mode != bound) program.use();
    bound = mode;
    // Cameras draw render targets bottom row first; pictures are stored top row first.
    program.set("u_flip_v", tex != 0 && bank && textures.is_render_target(*bank, c.texture) ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_INT, offset(size_t(c.first_index) * 4));
    ++stats.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace fd

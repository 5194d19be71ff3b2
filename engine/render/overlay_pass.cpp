/*
 * Keeps the UI as a cached picture of the target's size, repaints only the rectangles that
 * changed, and lays the picture over the view. After init, each frame calls prepare, which works
 * out through tiles_ what is dirty, and then draw with the same list, because boxes and versions
 * are matched to commands by index. The picture holds premultiplied colour and starts out
 * transparent, which is what lets it be blended over the view in one step. All of it needs a
 * current GL context.
 */
#include "engine/render/internal/overlay_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace fd {
namespace {

// Window positions count from the top left and clip space from the centre with y up. In a window
// 800 wide, x = 0 lands on -1 and x = 800 on 1, while y = 0 lands on 1, the top.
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

// The overlay's own picture over the view: premultiplied, so over the view's pixel it gives what
// blending each command straight onto the view would have.
const char* const kCompositeVertex = R"(
layout(location = 0) in vec2 a_position;
uniform vec2 u_target;
void main() {
  gl_Position = vec4(a_position.x / u_target.x * 2.0 - 1.0, 1.0 - a_position.y / u_target.y * 2.0, 0.0, 1.0);
}
)";

// Reads the texel at the very pixel being shaded, with no scaling or flip. That relies on the
// picture and the target having the same size and the same origin.
const char* const kCompositeFragment = R"(
out vec4 o_colour;
uniform sampler2D u_texture;
void main() { o_colour = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0); }
)";

// With a buffer bound, GL takes these pointer arguments as byte offsets into it.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

Status OverlayPass::init() {
  for (int mode = 0; mode < 3; ++mode) {
    // The mode number is also the index into programs_, which is how draw_commands picks the
    // program.
    std::string fragment = "#define MODE " + std::to_string(mode) + "\n" + kOverlayFragment;
    if (Status s = programs_[mode].build("overlay", kOverlayVertex, fragment.c_str()); !s) return s;
  }
  if (Status s = composite_.build("overlay composite", kCompositeVertex, kCompositeFragment); !s) return s;
  static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UI vertices are packed floats");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this index buffer binding, so it has to be bound before this line.
  // The vertex buffer is captured separately, by each glVertexAttribPointer call below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offset(offsetof(UiVertex, color)));
  glGenVertexArrays(1, &composite_vao_);
  glGenBuffers(1, &composite_vbo_);
  glBindVertexArray(composite_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, composite_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), offset(0));
  glBindVertexArray(0);
  return Status::ok();
}

void OverlayPass::destroy() {
  for (ShaderProgram& p : programs_) p.destroy();
  composite_.destroy();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (composite_vao_) glDeleteVertexArrays(1, &composite_vao_);
  if (composite_vbo_) glDeleteBuffers(1, &composite_vbo_);
  if (cache_fbo_) glDeleteFramebuffers(1, &cache_fbo_);
  if (cache_texture_) glDeleteTextures(1, &cache_texture_);
  // Zeroed ids make a second destroy harmless to GL, make draw return at once, and have
  // ensure_cache create its objects anew.
  vao_ = vbo_ = ibo_ = composite_vao_ = composite_vbo_ = cache_fbo_ = cache_texture_ = 0;
  cache_w_ = cache_h_ = 0;
  tiles_.invalidate();
}

// Returns true when the picture was created or resized, which means its old contents are gone and
// everything must be repainted. It then leaves the cache framebuffer bound.
bool OverlayPass::ensure_cache(int width, int height) {
  if (cache_fbo_ && width == cache_w_ && height == cache_h_) return false;
  if (!cache_fbo_) glGenFramebuffers(1, &cache_fbo_);
  if (!cache_texture_) glGenTextures(1, &cache_texture_);
  glBindTexture(GL_TEXTURE_2D, cache_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete and could not be read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache_texture_, 0);
  // A clear obeys the scissor test, so one left on would leave part of the new storage with
  // undefined contents.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindTexture(GL_TEXTURE_2D, 0);
  cache_w_ = width;
  cache_h_ = height;
  tiles_.invalidate();
  return true;
}

// Returns true when the cached picture needs repainting, and false for a target without area, in
// which case nothing is updated.
bool OverlayPass::prepare(const UiDrawList& list, int window_w, int window_h, int target_w, int target_h,
                          TextureBank* bank, const GpuTextures& textures, uint64_t pictures_drawn) {
  if (target_w <= 0 || target_h <= 0) return false;
  bool fresh = ensure_cache(target_w, target_h);
  // Vertex positions are divided by the window size, so a new size moves everything even if the
  // target, and with it the cache, stays as it was.
  if (window_w != window_w_ || window_h != window_h_) tiles_.invalidate();
  window_w_ = window_w;
  window_h_ = window_h;
  // One version per command, 0 where there is no picture. It lets a changed image count as a
  // change although the command that shows it is the same.
  versions_.assign(list.commands.size(), 0);
  for (size_t i = 0; i < list.commands.size(); ++i) {
    TextureId id = list.commands[i].texture;
    if (!bank || !id) continue;
    // A camera's picture has no version of its own: it changes whenever some camera picture is drawn.
    if (textures.is_render_target(*bank, id)) versions_[i] = pictures_drawn;
    else if (const ImageData* image = bank->get(id)) versions_[i] = image->version;
  }
  tiles_.update(list, versions_, window_w, window_h, target_w, target_h);
  return fresh || !tiles_.dirty().empty();
}

// Repaints one rectangle of the picture. Every command that touches it is drawn again, in list
// order because blending depends on order, and the scissor keeps pixels outside the rectangle from
// being blended a second time.
void OverlayPass::draw_commands(const UiDrawList& list, const PixelRect& area, const std::vector<unsigned>& gl_textures,
                                TextureBank* bank, GpuTextures& textures, RenderStats& stats) {
  int bound = -1;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    PixelRect r = intersect(tiles_.box(i), area);
    if (r.empty()) continue;
    const UiDrawCommand& c = list.commands[i];
    // In a cache 600 high, a box at y = 10 with height 20 starts at row 570.
    glScissor(r.x, cache_h_ - (r.y + r.h), r.w, r.h);  // framebuffer rows count from the bottom
    unsigned tex = gl_textures[i];
    // Without a GL texture the command is drawn in plain colour, even if it is marked as an alpha
    // mask.
    int mode = tex == 0 ? 0 : (c.alpha_mask ? 2 : 1);
    ShaderProgram& program = programs_[mode];
    if (mode != bound) program.use();
    bound = mode;
    // Cameras draw render targets bottom row first; pictures are stored top row first.
    program.set("u_flip_v", tex != 0 && bank && textures.is_render_target(*bank, c.texture) ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Indices are 32 bits wide, hence 4 bytes each: first_index 12 starts at byte 48.
    glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_INT, offset(size_t(c.first_index) * 4));
    ++stats.draw_calls;
  }
}

void OverlayPass::draw(const UiDrawList& list, unsigned target_fbo, bool opaque, TextureBank* bank,
                       GpuTextures& textures, RenderStats& stats) {
  // Until prepare has built the cache there is nothing to show.
  if (!cache_fbo_ || window_w_ <= 0 || window_h_ <= 0) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  if (!tiles_.dirty().empty()) {
    // Textures first: uploading binds them, which must not disturb the draws below.
    std::vector<unsigned> gl_textures(list.commands.size(), 0);
    for (size_t i = 0; i < list.commands.size(); ++i) {
      // Commands with an empty box are not drawn, so their textures are not asked for.
      if (bank && list.commands[i].texture && !tiles_.box(i).empty()) {
        gl_textures[i] = textures.texture(*bank, list.commands[i].texture);
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
    glViewport(0, 0, cache_w_, cache_h_);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    // Old pixels must go first, or translucent commands would blend over their own earlier image.
    // With an empty list this clearing is the whole repaint.
    for (const PixelRect& r : tiles_.dirty()) {
      glScissor(r.x, cache_h_ - (r.y + r.h), r.w, r.h);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!list.vertices.empty()) {
      glBindVertexArray(vao_);
      glBindBuffer(GL_ARRAY_BUFFER, vbo_);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                   GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
                   list.indices.data(), GL_STREAM_DRAW);
      // Colour blended as over the view, alpha accumulated: the picture holds premultiplied colour.
      glEnable(GL_BLEND);
      // Half-transparent white on the cleared picture gives colour 0.5 and alpha 0.5; a second
      // layer gives 0.75 for both. Over a black view that is 0.75, the same as blending the two
      // layers directly.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Each program keeps its own uniform values, so the window size has to be set on all three.
      for (ShaderProgram& p : programs_) {
        p.use();
        p.set("u_window", float(window_w_), float(window_h_));
        p.set("u_texture", 0);
      }
      for (const PixelRect& r : tiles_.dirty()) draw_commands(list, r, gl_textures, bank, textures, stats);
    }
    glDisable(GL_SCISSOR_TEST);
  }

  // The caller vouches for `opaque`: the blit ignores alpha, so a translucent pixel would replace
  // the view instead of mixing with it.
  if (opaque) {
    // Every pixel of the picture is opaque: it replaces the target's, a plain copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cache_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_fbo);
    glBlitFramebuffer(0, 0, cache_w_, cache_h_, 0, 0, cache_w_, cache_h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_fbo);
  glViewport(0, 0, cache_w_, cache_h_);
  corners_.clear();
  for (const PixelRect& r : tiles_.covered()) {
    float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
    // Two triangles per rectangle, in target pixels counted from the top. Only the covered
    // rectangles are laid over the view, which spares the rest of the target the blending.
    corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  if (!corners_.empty()) {
    glBindVertexArray(composite_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, composite_vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners_.size() * sizeof(float)), corners_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // The colour is already multiplied by alpha. Multiplying again would darken it: 0.5 at alpha
    // 0.5 would add only 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    composite_.use();
    composite_.set("u_target", float(cache_w_), float(cache_h_));
    composite_.set("u_texture", 0);
    glBindTexture(GL_TEXTURE_2D, cache_texture_);
    // Two floats make a corner, so one rectangle's 12 floats are 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners_.size() / 2));
    ++stats.draw_calls;
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Depth writes and the depth test are switched back on; face culling stays off, so later passes
  // that want it must enable it.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace fd

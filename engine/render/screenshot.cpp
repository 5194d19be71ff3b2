// Offscreen pictures: the screenshot of the current frame, with or without a window.
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/render/internal/renderer_gpu.h"
#include "engine/platform/window.h"

namespace fd {

// Keeps the present buffers while the size stays the same; a new size releases the old set before
// making another. After a failure everything is released and the stored size is 0, so the next
// call starts afresh.
Status Renderer::Gpu::ensure_offscreen(int width, int height, int samples) {
  if (plain_fbo && offscreen_w == width && offscreen_h == height) return Status::ok();
  destroy_offscreen();
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // Asking for more than the GPU's limit is a GL error, so 8 samples on a GPU that stops at 4
  // become 4.
  samples = std::min(samples, int(max_samples));
  // With n = 0 the multisample call makes ordinary single-sampled storage, so one helper serves
  // both framebuffers.
  auto make = [&](unsigned& fbo, unsigned& colour, unsigned& depth, int n) {
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  // The plain framebuffer is needed even with multisampling, because glReadPixels cannot read from
  // a multisampled one.
  bool ok = make(plain_fbo, plain_colour, plain_depth, 0);
  // At one sample or none msaa_fbo stays 0, which render_offscreen takes as the sign to draw
  // straight into the plain framebuffer.
  if (ok && samples > 1) ok = make(msaa_fbo, msaa_colour, msaa_depth, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    destroy_offscreen();
    return Status::error("the GPU cannot make an offscreen picture of " + std::to_string(width) + " x " +
                         std::to_string(height));
  }
  offscreen_w = width;
  offscreen_h = height;
  return Status::ok();
}

// Setting each handle to 0 makes a second call harmless and lets this clean up a set that was only
// half made.
void Renderer::Gpu::destroy_offscreen() {
  for (unsigned* fbo : {&msaa_fbo, &plain_fbo}) {
    if (*fbo) glDeleteFramebuffers(1, fbo);
    *fbo = 0;
  }
  for (unsigned* rb : {&msaa_colour, &msaa_depth, &plain_colour, &plain_depth}) {
    if (*rb) glDeleteRenderbuffers(1, rb);
    *rb = 0;
  }
  offscreen_w = offscreen_h = 0;
}

// Follows the same pattern as ensure_offscreen: reuse at an equal size, otherwise release and
// rebuild, and record the size only once the framebuffer is complete.
Status Renderer::Gpu::ensure_scaled(int width, int height) {
  if (scaled_fbo && scaled_w == width && scaled_h == height) return Status::ok();
  destroy_scaled();
  // A texture, which the upscale pass reads.
  glGenTextures(1, &scaled_colour);
  glBindTexture(GL_TEXTURE_2D, scaled_colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture does not have; without this
  // line it would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &scaled_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, scaled_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &scaled_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, scaled_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaled_colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaled_depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    destroy_scaled();
    return Status::error("the GPU cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                         " picture for the scaled view");
  }
  scaled_w = width;
  scaled_h = height;
  return Status::ok();
}

void Renderer::Gpu::destroy_scaled() {
  // Cleared here so that a change of size, which passes through this method, drops it too.
  still.valid = false;
  if (scaled_fbo) glDeleteFramebuffers(1, &scaled_fbo);
  if (scaled_colour) glDeleteTextures(1, &scaled_colour);
  if (scaled_depth) glDeleteRenderbuffers(1, &scaled_depth);
  scaled_fbo = scaled_colour = scaled_depth = 0;
  scaled_w = scaled_h = 0;
}

// Needs a GL context: without a window it opens a hidden one, kept in hidden_window_ so that later
// calls reuse it. That has to happen before ensure_gpu.
Status Renderer::render_offscreen(World& world, int width, int height, ImageData& out) {
  if (width <= 0 || height <= 0) return Status::error("an offscreen picture needs a size above 0");
  if (!window_ && !hidden_window_) {
    if (!Window::display_available()) return Status::error("no display to render on (run under Xvfb or with a window)");
    WindowOptions hidden;
    hidden.hidden = true;
    hidden.vsync = false;
    if (Status s = Window::open(hidden, hidden_window_); !s) return s;
  }
  if (Status s = ensure_gpu(); !s) return s;
  Gpu& g = *gpu_;
  if (Status s = g.ensure_offscreen(width, height, options_.msaa_samples); !s) return s;
  Target t;
  t.final_fbo = g.plain_fbo;
  // Scene and final targets differ only when multisampling is on. The pixels are read from the
  // plain framebuffer in both cases.
  t.scene_fbo = g.msaa_fbo ? g.msaa_fbo : g.plain_fbo;
  t.width = t.final_width = t.window_width = width;
  t.height = t.final_height = t.window_height = height;
  draw_frame(world, t, false);

  read_pixels(g.plain_fbo, width, height, out);
  return Status::ok();
}

// Overwrites `out` completely and leaves framebuffer 0 bound, whatever was bound before.
void Renderer::read_pixels(unsigned fbo, int width, int height, ImageData& out) {
  out.width = width;
  out.height = height;
  out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
  std::vector<uint8_t> rows(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Framebuffer 0 is the window's own. Its back buffer holds the new frame only until the swap, so
  // the read must come before that.
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads the bottom row first; pictures keep the top row first, and are opaque.
  size_t stride = size_t(width) * 4;
  // With a height of 3, rows 0, 1 and 2 of the picture come from rows 2, 1 and 0 of the read.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&out.rgba[size_t(y) * stride], &rows[size_t(height - 1 - y) * stride], stride);
  }
  // Bytes 3, 7, 11 and so on are alpha. The scene pass writes material alpha into the target,
  // which would otherwise show up as holes in the picture.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  ++out.version;
}

// Draws a new frame for the picture. With a window it goes through draw_window; without one it has
// the fixed screenshot size.
Status Renderer::screenshot(World& world, const std::string& png_path) {
  ImageData picture;
  if (Status s = window_ ? draw_window(world, &picture)
                         : render_offscreen(world, kScreenshotWidth, kScreenshotHeight, picture);
      !s) {
    return Status::error("screenshot: " + s.message());
  }
  // The last argument is the length of a row in bytes, 4 per pixel. The call returns 0 on failure.
  if (!stbi_write_png(png_path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
    return Status::error("screenshot: cannot write " + png_path);
  }
  return Status::ok();
}

}  // namespace fd

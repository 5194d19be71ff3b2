/*
 * Mirrors the texture bank in GL objects, made lazily when a texture or target is asked for.
 * Ordinary pictures are sent again when their version changes; render targets go through target(),
 * which gives them a colour texture, a depth buffer and a framebuffer, remade when the size
 * changes. Both kinds share one entry per id, which owns its GL objects until destroy().
 */
#include "engine/render/internal/gpu_textures.h"

#include <epoxy/gl.h>

namespace fd {

void GpuTextures::destroy() {
  for (Entry& e : entries_) {
    if (e.texture) glDeleteTextures(1, &e.texture);
    if (e.target.framebuffer) glDeleteFramebuffers(1, &e.target.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
  }
  entries_.clear();
}

// Ids start at 1, so id 5 lives at index 4 and grows the list to at least five entries. Growing
// may move the entries: pointers from here or from target() must not be kept across a call with a
// higher id.
GpuTextures::Entry* GpuTextures::entry(TextureId id) {
  if (id == 0) return nullptr;
  if (entries_.size() < id) entries_.resize(id);
  return &entries_[id - 1];
}

bool GpuTextures::is_render_target(const TextureBank& bank, TextureId id) const {
  const ImageData* image = bank.get(id);
  return image && image->render_target;
}

unsigned GpuTextures::texture(TextureBank& bank, TextureId id) {
  const ImageData* image = bank.get(id);
  if (!image) return 0;
  if (image->render_target) {
    const Target* t = target(bank, id);
    // target() has already grown the list, so the index is in range.
    return t ? entries_[id - 1].texture : 0;
  }
  Entry& e = *entry(id);
  if (e.texture && e.version == image->version) return e.texture;
  // Widening before multiplying keeps the byte count from overflowing int: 256 x 128 needs 131,072
  // bytes.
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < size_t(image->width) * size_t(image->height) * 4) {
    return 0;  // nothing drawable yet
  }
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new entry has size 0 x 0 and so takes the other branch, which allocates the storage that
  // later updates of equal size reuse.
  if (e.width == image->width && e.height == image->height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
  }
  // Only level 0 exists, and GL's default minifying filter expects mipmaps, so the texture would
  // be incomplete without this.
  GLint filter = image->smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.version = image->version;
  e.width = image->width;
  e.height = image->height;
  return e.texture;
}

const GpuTextures::Target* GpuTextures::target(TextureBank& bank, TextureId id) {
  const ImageData* image = bank.get(id);
  if (!image || !image->render_target || image->width <= 0 || image->height <= 0) return nullptr;
  Entry& e = *entry(id);
  // Only the size matters here, not the version: the pixels come from drawing, not from the bank.
  if (e.target.framebuffer && e.width == image->width && e.height == image->height) return &e.target;
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!e.depth) glGenRenderbuffers(1, &e.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, image->width, image->height);
  if (!e.target.framebuffer) glGenFramebuffers(1, &e.target.framebuffer);
  GLint bound = 0;  // whoever asked may be drawing into another framebuffer
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, e.target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
  // The size is recorded only after this check, so a new target that failed is tried again at the
  // next call.
  if (!complete) return nullptr;
  e.width = image->width;
  e.height = image->height;
  e.version = image->version;
  e.target.width = image->width;
  e.target.height = image->height;
  return &e.target;
}

}  // namespace fd

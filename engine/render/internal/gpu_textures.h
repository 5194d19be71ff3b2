#pragma once
// The texture bank's pictures on the GPU: uploaded the first time they are drawn and again when
// their version changes; render targets get a framebuffer that cameras draw into.
#include <cstdint>
#include <vector>

#include "engine/draw/texture_bank.h"

namespace fd {

class GpuTextures {
 public:
  struct Target {
    unsigned framebuffer = 0;
    int width = 0, height = 0;
  };

  void destroy();
  // The GL texture for `id`, uploaded or refreshed as needed; 0 if the bank has no such texture.
  unsigned texture(TextureBank& bank, TextureId id);
  // The framebuffer of a render target, made (or remade at a new size) as needed; null if `id` is
  // not a render target.
  const Target* target(TextureBank& bank, TextureId id);
  bool is_render_target(const TextureBank& bank, TextureId id) const;

 private:
  struct Entry {
    unsigned texture = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    bool smooth = true;
    Target target;
    unsigned depth = 0;  // render targets' depth buffer
  };
  Entry* entry(TextureId id);
  std::vector<Entry> entries_;  // id - 1
};

}  // namespace fd

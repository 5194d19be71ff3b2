#include "engine/render/internal/overlay_cover.h"

#include <algorithm>

namespace fd {

bool OverlayCover::opaque(const TextureBank* bank, TextureId id) {
  const ImageData* image = bank ? bank->get(id) : nullptr;
  if (!image) return false;
  if (image->render_target) return true;  // cameras clear their pictures to an opaque colour
  auto it = pictures_.find(id);
  if (it != pictures_.end() && it->second.first == image->version) return it->second.second;
  bool all = !image->rgba.empty();
  for (size_t i = 3; i < image->rgba.size() && all; i += 4) all = image->rgba[i] == 255;
  pictures_[id] = {image->version, all};
  return all;
}

long OverlayCover::find(const UiDrawList& list, int width, int height, const TextureBank* bank) {
  constexpr float kSlack = 0.25f;  // window pixels: a corner this near the window's corner still covers its pixels
  for (size_t n = list.commands.size(); n-- > 0;) {
    const UiDrawCommand& c = list.commands[n];
    if (c.index_count != 6 || c.alpha_mask || size_t(c.first_index) + 6 > list.indices.size()) continue;
    if (c.clip_w > 0 && (c.clip_x > 0 || c.clip_y > 0 || c.clip_x + c.clip_w < width || c.clip_y + c.clip_h < height)) {
      continue;
    }
    // Two triangles, each on three distinct corners of the window: they fill it when the corner
    // each leaves out is opposite the other's (two halves of the same diagonal).
    int missing[2] = {0, 0};
    bool fits = true;
    for (int t = 0; t < 2 && fits; ++t) {
      int seen = 0;
      for (int k = 0; k < 3 && fits; ++k) {
        uint32_t v = list.indices[c.first_index + uint32_t(t * 3 + k)];
        if (v >= list.vertices.size()) {
          fits = false;
          break;
        }
        const UiVertex& p = list.vertices[v];
        bool left = p.x <= kSlack, right = p.x >= float(width) - kSlack;
        bool top = p.y <= kSlack, bottom = p.y >= float(height) - kSlack;
        fits = (left || right) && (top || bottom) && p.color.a >= 1.0f;
        seen |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
      }
      int corners = 0;
      for (int k = 0; k < 4; ++k) {
        if (seen & (1 << k)) ++corners;
        else missing[t] = k;
      }
      fits = fits && corners == 3;
    }
    if (!fits || (missing[0] ^ missing[1]) != 3) continue;
    if (c.texture && !opaque(bank, c.texture)) continue;
    return long(n);
  }
  return -1;
}

void drop_commands_before(UiDrawList& list, size_t first) {
  if (first == 0 || first > list.commands.size()) return;
  list.commands.erase(list.commands.begin(), list.commands.begin() + long(first));
}

}  // namespace fd

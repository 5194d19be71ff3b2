#pragma once
// Whether the overlay hides the whole 3D view: an opaque panel or page (a full-screen ad, a menu's
// background) filling the window. Then the view is not drawn at all, and neither is anything of
// the overlay beneath that panel: on software GL a hidden view costs as much as a shown one.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/draw/ui_draw_list.h"

namespace fd {

class OverlayCover {
 public:
  // The index of the last command that covers the window `width` x `height` (window pixels) with
  // opaque pixels, or -1 if none does. A command covers when it is one rectangle (two triangles)
  // reaching every edge of the window, unclipped, fully opaque at each corner, and plain colour or
  // a picture whose every pixel is opaque (a camera's picture counts as opaque).
  long find(const UiDrawList& list, int width, int height, const TextureBank* bank);

 private:
  bool opaque(const TextureBank* bank, TextureId id);
  std::unordered_map<TextureId, std::pair<uint32_t, bool>> pictures_;  // version, every pixel opaque
};

// Removes the commands before `first`: what lies under a covering panel is never seen.
void drop_commands_before(UiDrawList& list, size_t first);

}  // namespace fd

#pragma once
// Which parts of the overlay changed since the last frame. The target is cut into square tiles;
// each tile keeps a signature of every command that touches it (its triangles, picture, picture
// version, clip and mode, in drawing order). A tile whose signature moved is drawn again; the
// rest keep last frame's pixels. On software GL this turns a HUD that is redrawn every frame
// (text, panels, every blended pixel again) into the few tiles where something moved.
#include <cstdint>
#include <vector>

#include "engine/draw/ui_draw_list.h"

namespace fd {

// Pixels of the target, from its top-left, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};
PixelRect intersect(const PixelRect& a, const PixelRect& b);

class OverlayTiles {
 public:
  static constexpr int kTile = 32;  // target pixels along a tile's side

  // Compares `list` with the one of the last update. `versions[i]` changes whenever the picture
  // command i draws with changes (a texture's version; a counter of camera pictures drawn).
  // `window_*` is the size the list was laid out for, `target_*` the pixels it is drawn into.
  void update(const UiDrawList& list, const std::vector<uint64_t>& versions, int window_w, int window_h,
              int target_w, int target_h);
  // Forgets what the tiles held: every tile with anything on it (or that had) is dirty next update.
  void invalidate() { previous_.clear(); }

  // Rectangles to draw again: runs of dirty tiles, merged across rows where they line up.
  const std::vector<PixelRect>& dirty() const { return dirty_; }
  // Rectangles with anything drawn on them: what to blend over the 3D view.
  const std::vector<PixelRect>& covered() const { return covered_; }
  // The pixels command i may change, clipped; empty for commands that draw nothing.
  const PixelRect& box(size_t command) const { return boxes_[command]; }

 private:
  int cols_ = 0, rows_ = 0, target_w_ = 0, target_h_ = 0;
  std::vector<uint64_t> tiles_, previous_;
  std::vector<uint8_t> used_;
  std::vector<PixelRect> boxes_, dirty_, covered_, triangles_;
};

}  // namespace fd

#pragma once
// What the user interface asks the renderer to draw over the 3D view each frame: textured, coloured
// triangles in window pixels (origin top-left, y down), in back-to-front order, with scissor rects.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/draw/texture_bank.h"

namespace fd {

struct UiVertex {
  float x = 0, y = 0;  // window pixels
  float u = 0, v = 0;  // texture coordinates, v down
  Color color;         // multiplied with the texture (premultiplied alpha is not used)
};

struct UiDrawCommand {
  TextureId texture = 0;  // 0: colour only
  uint32_t first_index = 0, index_count = 0;
  // Scissor rectangle in window pixels; width 0 means no clipping.
  int clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;
  // The texture holds coverage in its alpha channel (the font atlas): colour comes from the vertex.
  bool alpha_mask = false;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void clear() { vertices.clear(); indices.clear(); commands.clear(); }
};

// Anything that draws over the 3D view (the UI system, the minimap's frame, debug text).
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  // Fills `out` for a window of the given size in pixels.
  virtual void build_overlay(int window_width, int window_height, UiDrawList& out) = 0;
};

}  // namespace fd

#pragma once
// The triangles of one Image: plain, nine-sliced or partly filled, in window pixels.
#include "engine/core/color.h"
#include "engine/draw/texture_bank.h"
#include "engine/ui/internal/ui_mesh_builder.h"

namespace fd {

class Image;

struct ImageDraw {
  RectF rect;                // window pixels
  float sx = 1, sy = 1;      // window pixels per canvas unit (for slice borders)
  TextureId texture = 0;     // 0: no picture, a plain box
  int picture_width = 0, picture_height = 0;
  Color color;               // everything multiplied in
};

void emit_image(UiMeshBuilder& out, const Image& image, const ImageDraw& draw);

}  // namespace fd

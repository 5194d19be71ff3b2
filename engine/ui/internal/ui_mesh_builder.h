#pragma once
// Appends triangles to a UI draw list, starting a new draw command only when the texture (or the
// kind of texture) changes, so runs of elements with the same picture or font draw at once.
#include "engine/draw/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace fd {

class UiMeshBuilder {
 public:
  explicit UiMeshBuilder(UiDrawList& out) : out_(out) {}

  // The texture of the triangles that follow (0: colour only; alpha_mask: coverage in alpha).
  void use_texture(TextureId texture, bool alpha_mask = false);

  // An axis-aligned quad of window pixels with the given texture coordinates.
  void quad(const RectF& rect, const RectF& uv, Color color);
  void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

 private:
  UiDrawCommand& command();

  UiDrawList& out_;
  TextureId texture_ = 0;
  bool alpha_mask_ = false;
};

}  // namespace fd

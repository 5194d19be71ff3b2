#pragma once
// Text in its element's rect: DejaVu Sans (or another font of the font directory), its em size in
// canvas units, colour, alignment in the rect (align: left / centre / right; valign: top / middle /
// bottom), wrapping at spaces within the rect's width, line spacing, and an optional outline drawn
// as offset copies behind the text. A label is a touch target unless raycast_target is false.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"
#include "engine/ui/text_layout.h"

namespace fd {

std::optional<HAlign> parse_halign(std::string_view name);  // "left", "centre" or "center", "right"
std::optional<VAlign> parse_valign(std::string_view name);  // "top", "middle", "bottom"

class Label : public Component {
 public:
  std::string text;
  FontAsset font;           // none: DejaVu Sans
  float font_size = 36;     // canvas units
  Color color;
  std::string align = "left";
  std::string valign = "top";
  bool wrap = true;
  float line_spacing = 1;
  bool outline = false;
  Color outline_color = Color::black();
  float outline_width = 2;  // canvas units
  bool raycast_target = true;

  // The style the fields describe (unknown alignments read as left / top).
  TextStyle style() const;
  // The text laid out in a box of width x height canvas units; kept until something it depends on changes.
  const TextLayout& layout(const Font& font, float width, float height) const;

  // Reports unknown alignment names once.
  void on_create() override;

  static void describe(TypeBuilder<Label>& t);

 private:
  struct Key {
    std::string text;
    const Font* font = nullptr;
    float width = 0, height = 0;
    TextStyle style;
    bool operator==(const Key& o) const {
      return text == o.text && font == o.font && width == o.width && height == o.height &&
             style.size == o.style.size && style.align == o.style.align && style.valign == o.style.valign &&
             style.wrap == o.style.wrap && style.line_spacing == o.style.line_spacing;
    }
  };
  mutable Key cached_key_;
  mutable TextLayout cached_;
};

}  // namespace fd

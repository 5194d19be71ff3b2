/*
 * Turns a Label's fields into a TextStyle and a TextLayout, keeping the last layout for reuse.
 * Alignment names are checked at creation, where a bad one is reported, while style() quietly
 * falls back to left and top.
 */
#include "engine/ui/label.h"


namespace fd {

std::optional<HAlign> parse_halign(std::string_view name) {
  if (name == "left") return HAlign::Left;
  if (name == "centre" || name == "center") return HAlign::Centre;
  if (name == "right") return HAlign::Right;
  return std::nullopt;
}

std::optional<VAlign> parse_valign(std::string_view name) {
  if (name == "top") return VAlign::Top;
  if (name == "middle") return VAlign::Middle;
  if (name == "bottom") return VAlign::Bottom;
  return std::nullopt;
}

TextStyle Label::style() const {
  TextStyle s;
  s.size = font_size;
  s.align = parse_halign(align).value_or(HAlign::Left);
  s.valign = parse_valign(valign).value_or(VAlign::Top);
  s.wrap = wrap;
  s.line_spacing = line_spacing;
  return s;
}

// One layout is kept, keyed by the inputs of layout_text with the font compared by address;
// colours and outline are not part of it. The default key has a null font, so the first call
// always computes. A returned reference shows new contents after a call with different arguments.
const TextLayout& Label::layout(const Font& f, float width, float height) const {
  Key key{text, &f, width, height, style()};
  if (!(key == cached_key_)) {
    cached_ = layout_text(f, text, width, height, key.style);
    // The key may be moved only now, since layout_text reads its style.
    cached_key_ = std::move(key);
  }
  return cached_;
}

void Label::on_create() {
  if (!parse_halign(align)) report_problem("label: unknown align \"" + align + "\" (left, centre, right)");
  if (!parse_valign(valign)) report_problem("label: unknown valign \"" + valign + "\" (top, middle, bottom)");
}

void Label::describe(TypeBuilder<Label>& t) {
  t.field("text", &Label::text)
      .field("font", &Label::font)
      .field("fontSize", &Label::font_size)
      .field("color", &Label::color)
      .field("align", &Label::align)
      .field("valign", &Label::valign)
      .field("wrap", &Label::wrap)
      .field("lineSpacing", &Label::line_spacing)
      .field("outline", &Label::outline)
      .field("outlineColor", &Label::outline_color)
      .field("outlineWidth", &Label::outline_width)
      .field("raycastTarget", &Label::raycast_target);
}

}  // namespace fd

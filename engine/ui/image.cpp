/*
 * Parses fill method names, checks an Image when it is created and lists its fields for the type
 * system. The method stays a string in the component and Image::method() parses it on each call,
 * so an unknown name is reported once here and then acts as None.
 */
#include "engine/ui/image.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace fd {

// An empty name counts as None, so a cleared field is not reported.
std::optional<FillMethod> parse_fill_method(std::string_view name) {
  if (name == "none" || name.empty()) return FillMethod::None;
  if (name == "horizontal") return FillMethod::Horizontal;
  if (name == "vertical") return FillMethod::Vertical;
  if (name == "radial") return FillMethod::Radial;
  return std::nullopt;
}

// The lookup passes this image so that a failure is reported against it; the returned id can be
// dropped because the library remembers it.
void Image::on_create() {
  if (!parse_fill_method(fill_method)) {
    report_problem("image: unknown fill method \"" + fill_method + "\" (none, horizontal, vertical or radial)");
  }
  // Resolving now reports a missing picture at load time rather than at the first drawn frame.
  if (UiSystem* ui = world().system<UiSystem>(); ui && !sprite.is_none()) ui->pictures().get(sprite.name, *this);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillMethod", &Image::fill_method)
      .field("fillAmount", &Image::fill_amount)
      .field("fillOrigin", &Image::fill_origin)
      .field("fillClockwise", &Image::fill_clockwise)
      .field("preserveAspect", &Image::preserve_aspect)
      .field("sliceBorder", &Image::slice_border)
      .field("raycastTarget", &Image::raycast_target)
      .field("round", &Image::round);
}

}  // namespace fd

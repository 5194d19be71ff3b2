#pragma once
// A picture (or a plain coloured box) filling its element's rect, optionally only partly: a fill
// amount of 0..1 shows that share of it, growing
//   horizontal: from the left edge (origin 0) or the right edge (origin 1);
//   vertical:   from the bottom edge (origin 0) or the top edge (origin 1);
//   radial:     a full turn about the centre, starting at the top (origin 0; 1 right, 2 bottom,
//               3 left), clockwise on screen unless fill_clockwise is false.
// An image is a touch target (it takes touches over its rect) unless raycast_target is false.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

enum class FillMethod { None, Horizontal, Vertical, Radial };
// "none", "horizontal", "vertical", "radial"; nullopt for anything else.
std::optional<FillMethod> parse_fill_method(std::string_view name);

class Image : public Component {
 public:
  Color color;
  PictureAsset sprite;  // none: a plain box of `color`
  std::string fill_method = "none";
  float fill_amount = 1.0f;
  int32_t fill_origin = 0;
  bool fill_clockwise = true;
  // Keeps the picture's width-to-height ratio, centred in the rect.
  bool preserve_aspect = false;
  // Nine-slice: this many picture pixels at each edge keep their size (as canvas units) while the
  // middle stretches; 0 stretches the whole picture. Not combined with filling.
  float slice_border = 0;
  bool raycast_target = true;
  // Drawn as the ellipse inscribed in its rect (a round minimap view, a round portrait): nothing of
  // the picture shows outside it. Touches still take the whole rect. Not combined with filling or
  // nine-slicing.
  bool round = false;

  // The fill method, or None if the field holds an unknown name.
  FillMethod method() const { return parse_fill_method(fill_method).value_or(FillMethod::None); }

  // Checks the fill method and resolves the picture, reporting bad values once.
  void on_create() override;

  static void describe(TypeBuilder<Image>& t);
};

}  // namespace fd

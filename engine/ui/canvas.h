#pragma once
// A screen overlay: the object carrying it is the root of a tree of user-interface elements, laid out
// against a reference screen of 1920 x 1080 canvas units scaled to the window. A disabled canvas (or
// one on an inactive object) is neither drawn nor touched. Canvases draw in ascending sort order
// (ties in scene order), so the highest one is on top and is hit first.
//
// Scaling: one factor for both axes, the geometric mean of the width and height ratios to the
// reference (scale with screen size, matching width and height half each, blended in log space):
//   scale = sqrt((window_w / 1920) * (window_h / 1080)).
// A 16:9 window shows exactly the reference; on a narrower or wider screen the canvas is a little
// wider or narrower than 1920 units, so anchored elements move to the edges instead of being squashed.
// Nested canvases are laid out against the screen too, with their own sort order.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_rect.h"

namespace fd {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;

  int32_t sort_order = 0;

  static void describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sort_order); }
};

// Window pixels per canvas unit for a window of that size.
float canvas_scale(int window_width, int window_height);

// The canvas's rect in canvas units (origin top-left) for a window of that size.
RectF canvas_rect(int window_width, int window_height);

}  // namespace fd

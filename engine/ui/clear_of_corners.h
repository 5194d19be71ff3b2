#pragma once
// Keeps the panels of a canvas clear of the screen's top corners, where banners and rectangles of
// advertising sit over the game. On a canvas object (or any element that fills the screen), it moves
// and if need be shrinks each of its children that is not stretched over it, until the child's rect
// keeps `gap` units away from both corner boxes and from the other children listed in `keepOff`
// (the promotional strip under the success card), and stays on the screen.
//
// The canvas is 1920 x 1080 units only at 16:9; at 4:3 it is about 1663 x 1247 and at 21:9 about
// 2217 x 935 (see canvas.h), so a card placed clear at 16:9 can reach into a corner box at other
// shapes. The fit looks at the child's rest rect (its UiRect without the rect's or the object's own
// scale), so a pop-in animation scales the fitted card about its pivot and never makes it jump.
// Preference: the card as authored; then the smallest move (down or up, or sideways away from a box);
// then, in steps of 2%, a smaller card (down to half size) with the same moves.
#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_rect.h"

namespace fd {

class ClearOfCorners : public Component {
 public:
  Vec3 top_left;   // width and height of the box kept free at the top-left corner, canvas units
  Vec3 top_right;  // the same at the top-right corner
  float gap = 16;  // canvas units kept between a card and a box or the screen's edge
  std::vector<ObjectRef> keep_off;  // siblings that the other children keep clear of while active

  static void describe(TypeBuilder<ClearOfCorners>& t);
};

// How a child's rest rect is placed: shifted by (dx, dy) and scaled by `scale` about its pivot.
struct CornerFit {
  float dx = 0, dy = 0, scale = 1;
};

// The placement for `rect` (with its pivot at fractions pivot_x, pivot_y of it) inside `area` (the
// screen in the same units) that keeps it clear of `boxes`, each grown by `gap`, and `gap` inside
// `area`. When nothing fits, even at half size, the card stays as authored.
CornerFit fit_clear_of(const RectF& rect, float pivot_x, float pivot_y, const RectF& area,
                       const std::vector<RectF>& boxes, float gap);

}  // namespace fd

/*
 * Works out an element's unscaled box from its parent's, and registers the rect's fields.
 */
#include "engine/ui/ui_rect.h"

namespace fd {

void UiRect::fill_parent() {
  anchor_min = {0, 0, 0};
  anchor_max = {1, 1, 0};
  pivot = {0.5f, 0.5f, 0};
  position = {};
  size = {0, 0, 0};
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field("anchorMin", &UiRect::anchor_min)
      .field("anchorMax", &UiRect::anchor_max)
      .field("pivot", &UiRect::pivot)
      .field("position", &UiRect::position)
      .field("size", &UiRect::size)
      .field("scale", &UiRect::scale);
}

// Example: in a parent at x 0, 200 wide, anchors 0 and 1 with size -20, pivot 0.5 and position 0
// give w 180 and pivot_x 100, so x is 10, a margin of 10 on both sides.
RectF layout_rect(const RectF& parent, const UiRect& r) {
  float ax0 = parent.x + r.anchor_min.x * parent.w;
  float ax1 = parent.x + r.anchor_max.x * parent.w;
  float ay0 = parent.y + r.anchor_min.y * parent.h;
  float ay1 = parent.y + r.anchor_max.y * parent.h;
  float w = (ax1 - ax0) + r.size.x;
  float h = (ay1 - ay0) + r.size.y;
  float pivot_x = ax0 + (ax1 - ax0) * r.pivot.x + r.position.x;
  float pivot_y = ay0 + (ay1 - ay0) * r.pivot.y + r.position.y;
  return {pivot_x - r.pivot.x * w, pivot_y - r.pivot.y * h, w, h};
}

}  // namespace fd

#pragma once
// Rect layout of a user-interface element, relative to its parent's rect.
//
// Coordinates: canvas units, origin at the TOP-LEFT of the parent, x right, y DOWN, the same way round
// as window pixels and touches. Anchors, pivot and offsets all use it: anchor (0,0) is the parent's
// top-left corner, (1,1) its bottom-right; a positive position.y moves the element down.
// 2D values are stored in Vec3 fields; z is unused.
//
// The element's box: the anchors pick a sub-box of the parent (anchor_min..anchor_max as fractions of
// it); `size` is added to that box's extent (so with coinciding anchors it is the element's size, and
// with stretched anchors it is how much bigger than the stretch the element is); the element's pivot
// sits at `position` from the point of the anchor box at the same fractions as the pivot.
// The object's transform position and rotation play no part; its local scale (x, y) and the rect's
// own `scale` (x, y) multiply, and resize the element and its subtree about the pivot (for pop-in and
// pulse effects). Animation clips drive `scale` and `position`, so game code that pulses the
// transform's scale and a clip that scales the rect do not overwrite each other. Hit testing uses the
// scaled rects: an element is touched where it is drawn.
// An object under a canvas without a UiRect stands for its parent's whole rect.
#include "engine/anim/interface_channels.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

// An axis-aligned rectangle: x, y of the top-left corner, width and height.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  float centre_x() const { return x + w * 0.5f; }
  float centre_y() const { return y + h * 0.5f; }
  // Half-open on the far edges, so two elements that share an edge never both contain a point.
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const RectF&) const = default;
};

class UiRect : public Component, public AnimatedRect {
 public:
  Vec3 anchor_min{0.5f, 0.5f, 0};
  Vec3 anchor_max{0.5f, 0.5f, 0};
  Vec3 pivot{0.5f, 0.5f, 0};
  Vec3 position;                // offset of the pivot from its anchor point, canvas units
  Vec3 size{100.0f, 100.0f, 0}; // added to the anchor box's extent, canvas units
  Vec3 scale{1.0f, 1.0f, 1.0f}; // about the pivot, children included (x, y; z unused)

  Vec3 animated_position() const override { return position; }
  Vec3 animated_scale() const override { return scale; }
  void set_animated(Vec3 p, Vec3 s) override {
    position = p;
    scale = s;
  }

  // Stretches over the whole parent (anchors 0..1, no extra size, no offset).
  void fill_parent();

  static void describe(TypeBuilder<UiRect>& t);
};

// The element's box inside `parent` (both in the parent's canvas units).
RectF layout_rect(const RectF& parent, const UiRect& rect);

}  // namespace fd

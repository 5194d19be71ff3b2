#pragma once
// The dim around a tutorial step: four dark strips that cover the whole panel except a hole around
// the element the step points at. The strips are laid out with anchors and offsets of their own, so
// that they follow the hole at every window size without knowing it: an edge of the hole is, along
// its axis, `fraction * parent extent + offset` (canvas units), and each strip runs from one such
// edge to another.
//
//   +---------------------------+
//   |           top             |
//   +------+-----------+--------+
//   | left |   hole    | right  |
//   +------+-----------+--------+
//   |          bottom           |
//   +---------------------------+
//
// The hole's element and the strips must share a parent (the tutorial panel), and the hole's rect
// must be unscaled: its scale is not taken into account.
#include <array>

#include "engine/ui/ui_rect.h"

namespace fd {

struct CutOutStrip {
  Vec3 anchor_min, anchor_max, position, size;  // pivot (0, 0)
};

// The strips, in the order top, bottom, left, right, around `hole` grown by `margin` canvas units on
// every side. Along an edge of the panel the hole stops at that edge.
std::array<CutOutStrip, 4> cut_out_strips(const UiRect& hole, float margin);

// Writes a strip into a rect component.
void apply(const CutOutStrip& strip, UiRect& rect);

}  // namespace fd

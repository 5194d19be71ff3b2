#include "game/cutscenes/tutorial_cut_out.h"

namespace fd {

namespace {

// An edge along one axis: at `fraction` of the parent's extent plus `offset` canvas units.
struct Edge {
  float fraction, offset;
};

// The near and far edges of the element along one axis (0 x, 1 y), as layout_rect places it: the
// anchor box runs from amin * W to amax * W, the element's extent is that box's plus `size`, and its
// pivot sits at `position` from the anchor box's point at the pivot's fraction.
float along(Vec3 v, int axis) { return axis == 0 ? v.x : v.y; }

std::array<Edge, 2> edges(const UiRect& r, int axis, float margin) {
  const float size = along(r.size, axis);
  // The near edge is at amin * W + position - pivot * size: the anchor box's share of the pivot
  // offset cancels out.
  const float near = along(r.position, axis) - along(r.pivot, axis) * size;
  Edge lo{along(r.anchor_min, axis), near - margin}, hi{along(r.anchor_max, axis), near + size + margin};
  // A hole at the panel's own edge: the margin must not push it past that edge, where the strip
  // beyond it would come out of negative width.
  if (lo.fraction <= 0 && lo.offset < 0) lo.offset = 0;
  if (hi.fraction >= 1 && hi.offset > 0) hi.offset = 0;
  return {lo, hi};
}

CutOutStrip strip(Edge x0, Edge x1, Edge y0, Edge y1) {
  CutOutStrip s;
  s.anchor_min = {x0.fraction, y0.fraction, 0};
  s.anchor_max = {x1.fraction, y1.fraction, 0};
  s.position = {x0.offset, y0.offset, 0};
  s.size = {x1.offset - x0.offset, y1.offset - y0.offset, 0};
  return s;
}

}  // namespace

std::array<CutOutStrip, 4> cut_out_strips(const UiRect& hole, float margin) {
  const auto [left, right] = edges(hole, 0, margin);
  const auto [top, bottom] = edges(hole, 1, margin);
  const Edge start{0, 0}, end{1, 0};
  return {strip(start, end, start, top), strip(start, end, bottom, end), strip(start, left, top, bottom),
          strip(right, end, top, bottom)};
}

void apply(const CutOutStrip& strip, UiRect& rect) {
  rect.anchor_min = strip.anchor_min;
  rect.anchor_max = strip.anchor_max;
  rect.pivot = Vec3::zero();
  rect.position = strip.position;
  rect.size = strip.size;
  rect.scale = {1, 1, 1};
}

}  // namespace fd

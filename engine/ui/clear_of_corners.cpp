#include "engine/ui/clear_of_corners.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fd {
namespace {

constexpr float kSmallest = 0.5f;
constexpr float kStep = 0.02f;

bool overlaps(const RectF& a, const RectF& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

RectF grown(const RectF& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool inside(const RectF& r, const RectF& area) {
  // A hair of slack: a card that exactly meets the margin is inside.
  constexpr float kSlack = 0.01f;
  return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.right() <= area.right() + kSlack &&
         r.bottom() <= area.bottom() + kSlack;
}

bool clear(const RectF& r, const RectF& area, const std::vector<RectF>& boxes) {
  if (!inside(r, area)) return false;
  for (const RectF& b : boxes) {
    if (overlaps(r, b)) return false;
  }
  return true;
}

RectF moved(const RectF& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

}  // namespace

CornerFit fit_clear_of(const RectF& rect, float pivot_x, float pivot_y, const RectF& area,
                       const std::vector<RectF>& boxes, float gap) {
  std::vector<RectF> kept;
  kept.reserve(boxes.size());
  for (const RectF& b : boxes) {
    if (b.w > 0 && b.h > 0) kept.push_back(grown(b, gap));
  }
  const RectF room = grown(area, -gap);
  const float px = rect.x + rect.w * pivot_x, py = rect.y + rect.h * pivot_y;
  // A card authored past the screen's margin (a strip along an edge) may stay as far out as it is.
  RectF bounds = room;
  if (!inside(rect, room)) {
    float x0 = std::min(room.x, rect.x), y0 = std::min(room.y, rect.y);
    bounds = {x0, y0, std::max(room.right(), rect.right()) - x0, std::max(room.bottom(), rect.bottom()) - y0};
  }
  for (float k = 1; k >= kSmallest - 1e-4f; k -= kStep) {
    RectF r{px - (px - rect.x) * k, py - (py - rect.y) * k, rect.w * k, rect.h * k};
    if (clear(r, bounds, kept)) return {0, 0, k};
    // The moves that just clear a box it meets: below it, above it (a strip along the bottom), or
    // sideways away from it; and down below all of them at once (a wide card under both corners).
    std::vector<std::pair<float, float>> moves;
    float below_all = 0;
    for (const RectF& b : kept) {
      if (!overlaps(r, b)) continue;
      moves.push_back({0, b.bottom() - r.y});
      moves.push_back({0, b.y - r.bottom()});
      moves.push_back({b.right() - r.x, 0});
      moves.push_back({b.x - r.right(), 0});
      below_all = std::max(below_all, b.bottom() - r.y);
    }
    moves.push_back({0, below_all});
    float best_dx = 0, best_dy = 0, best = INFINITY;
    for (auto [dx, dy] : moves) {
      if (clear(moved(r, dx, dy), bounds, kept) && std::hypot(dx, dy) < best) {
        best = std::hypot(dx, dy);
        best_dx = dx;
        best_dy = dy;
      }
    }
    if (best < INFINITY) return {best_dx, best_dy, k};
  }
  return {};
}

void ClearOfCorners::describe(TypeBuilder<ClearOfCorners>& t) {
  t.field("topLeft", &ClearOfCorners::top_left)
      .field("topRight", &ClearOfCorners::top_right)
      .field("gap", &ClearOfCorners::gap)
      .field("keepOff", &ClearOfCorners::keep_off);
}

}  // namespace fd

/*
 * Turns geometric inside tests into white images whose alpha holds how much of each pixel the
 * shape covers. A table pairs each full name with a pixel size and a test over the unit square; a
 * request finds its row and samples that test across the pixel grid. Only the table and the list
 * of names are kept, so each successful request rasterises afresh.
 */
#include "engine/ui/builtin_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fd {
namespace {

// A shape answers whether a point of the unit square (x right, y down) is inside it.
using Shape = std::function<bool(float, float)>;

// Coverage by 4 x 4 supersampling: smooth edges without distance fields for every shape.
ImageData rasterise(int size, const Shape& inside) {
  ImageData img;
  img.width = img.height = size;
  // Every byte starts at 255 and only alpha is written below, so transparent pixels are white too
  // and colour filtered across an edge stays white.
  img.rgba.assign(size_t(size) * size * 4, 255);
  constexpr int kSub = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          // Samples sit at the centres of the sub-cells, at 0.125, 0.375, 0.625 and 0.875 of a
          // pixel, so none falls on the border of the unit square.
          float x = (float(px) + (float(sx) + 0.5f) / kSub) / float(size);
          float y = (float(py) + (float(sy) + 0.5f) / kSub) / float(size);
          hits += inside(x, y) ? 1 : 0;
        }
      }
      // Multiplying first keeps the fraction: 8 hits of 16 give 127 and 16 give 255, where
      // dividing first would leave 0 for partial coverage.
      img.rgba[(size_t(py) * size + px) * 4 + 3] = uint8_t(hits * 255 / (kSub * kSub));
    }
  }
  return img;
}

bool in_round_rect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  // The nearest point of the rectangle shrunk by r is the corner's centre near a corner and the
  // point itself further in. r must not exceed half of either side, or the clamp bounds cross.
  float cx = std::clamp(x, x0 + r, x1 - r);
  float cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool in_circle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Within r of the segment a-b.
bool in_capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  float dx = bx - ax, dy = by - ay;
  // t is the projection onto the segment, held to its ends, which makes the caps round. The two
  // ends must differ, or this divides by zero.
  float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return in_circle(x, y, ax + t * dx, ay + t * dy, r);
}

bool in_triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
  float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
  // Mixed signs mean the point is outside, so either winding works, and a point on an edge counts
  // as inside.
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// The shaft runs to 0.55, past the head's base at 0.48, so no seam shows. The other arrows remap
// their coordinates into this one: the tip of the up arrow, (0.5, 0.1), is looked up as (0.9,
// 0.5).
bool arrow_right(float x, float y) {
  return (x >= 0.12f && x <= 0.55f && y >= 0.39f && y <= 0.61f) ||
         in_triangle(x, y, 0.48f, 0.14f, 0.9f, 0.5f, 0.48f, 0.86f);
}

bool padlock(float x, float y) {
  // A half ring on two straight legs as wide as the ring, 0.26 to 0.35 on the left; the legs end
  // at 0.5, inside the body that starts at 0.46.
  bool shackle = (y <= 0.42f && in_circle(x, y, 0.5f, 0.42f, 0.24f) && !in_circle(x, y, 0.5f, 0.42f, 0.15f)) ||
                 (y >= 0.42f && y <= 0.5f && ((x >= 0.26f && x <= 0.35f) || (x >= 0.65f && x <= 0.74f)));
  bool body = in_round_rect(x, y, 0.2f, 0.46f, 0.8f, 0.9f, 0.08f);
  bool keyhole = in_circle(x, y, 0.5f, 0.62f, 0.06f) || (x >= 0.47f && x <= 0.53f && y >= 0.62f && y <= 0.77f);
  return shackle || (body && !keyhole);
}

struct Builtin {
  std::string_view name;
  int size;
  Shape shape;
};

const std::vector<Builtin>& builtins() {
  static const std::vector<Builtin> all = {
      {"builtin:panel", 64, [](float x, float y) { return in_round_rect(x, y, 0, 0, 1, 1, 0.25f); }},
      {"builtin:frame", 64,
       [](float x, float y) {
         constexpr float t = 4.0f / 64.0f;
         // The inner radius shrinks by t as well, from 0.25 to 0.1875, which keeps the outline
         // equally thick round the corners.
         return in_round_rect(x, y, 0, 0, 1, 1, 0.25f) && !in_round_rect(x, y, t, t, 1 - t, 1 - t, 0.25f - t);
       }},
      {"builtin:circle", 128, [](float x, float y) { return in_circle(x, y, 0.5f, 0.5f, 0.5f); }},
      {"builtin:ring", 128,
       [](float x, float y) { return in_circle(x, y, 0.5f, 0.5f, 0.5f) && !in_circle(x, y, 0.5f, 0.5f, 0.42f); }},
      {"builtin:lock", 128, padlock},
      {"builtin:arrow_right", 128, arrow_right},
      {"builtin:arrow_left", 128, [](float x, float y) { return arrow_right(1 - x, y); }},
      {"builtin:arrow_up", 128, [](float x, float y) { return arrow_right(1 - y, x); }},
      {"builtin:arrow_down", 128, [](float x, float y) { return arrow_right(y, x); }},
      {"builtin:check", 128,
       [](float x, float y) {
         return in_capsule(x, y, 0.2f, 0.55f, 0.42f, 0.76f, 0.07f) || in_capsule(x, y, 0.42f, 0.76f, 0.82f, 0.28f, 0.07f);
       }},
      {"builtin:cross", 128,
       [](float x, float y) {
         return in_capsule(x, y, 0.22f, 0.22f, 0.78f, 0.78f, 0.08f) || in_capsule(x, y, 0.78f, 0.22f, 0.22f, 0.78f, 0.08f);
       }},
  };
  return all;
}

}  // namespace

std::optional<ImageData> draw_builtin_picture(std::string_view name) {
  for (const Builtin& b : builtins()) {
    if (b.name == name) return rasterise(b.size, b.shape);
  }
  return std::nullopt;
}

const std::vector<std::string_view>& builtin_picture_names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Builtin& b : builtins()) out.push_back(b.name);
    return out;
  }();
  return names;
}

}  // namespace fd

#include "engine/kits/goal_arrow_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fd {
namespace {

struct P {
  float x, y;
};

float cross(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool in_triangle(P p, P a, P b, P c) {
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// A chevron pointing along +x in a square of side 1 centred on the origin, grown by `grow` about its
// middle (the grey edge is the grown chevron behind the plain one).
bool in_chevron(P p, float grow) {
  auto g = [grow](P q) { return P{q.x * grow, q.y * grow}; };
  P tip = g({0.44f, 0}), top = g({-0.32f, -0.36f}), notch = g({-0.14f, 0}), bottom = g({-0.32f, 0.36f});
  return in_triangle(p, tip, top, notch) || in_triangle(p, tip, notch, bottom);
}

}  // namespace

ImageData draw_goal_arrow(int size, float angle) {
  ImageData img;
  img.width = img.height = size;
  img.rgba.assign(size_t(size) * size * 4, 0);
  const float a = -angle * std::numbers::pi_v<float> / 180.0f;  // pixel frame into the arrow's frame
  const float c = std::cos(a), s = std::sin(a);
  constexpr int kSamples = 4;  // per axis: a soft edge without a distance field
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int body = 0, edge = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          float px = (x + (sx + 0.5f) / kSamples) / size - 0.5f;
          float py = (y + (sy + 0.5f) / kSamples) / size - 0.5f;
          P q{px * c - py * s, px * s + py * c};
          if (in_chevron(q, 1.0f)) ++body;
          else if (in_chevron(q, 1.14f)) ++edge;
        }
      }
      const float n = kSamples * kSamples;
      float cover = (body + edge) / n;
      float light = cover > 0 ? (body + 0.3f * edge) / (body + edge) : 0;
      uint8_t* p = &img.rgba[(size_t(y) * size + x) * 4];
      p[0] = p[1] = p[2] = uint8_t(std::lround(std::clamp(light, 0.0f, 1.0f) * 255));
      p[3] = uint8_t(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
    }
  }
  return img;
}

}  // namespace fd

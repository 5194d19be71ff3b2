#include "engine/kits/minimap_bezel.h"

#include <algorithm>
#include <cmath>

namespace fd {
namespace {

// Coverage of a pixel by the region d <= 0 of a signed distance in pixels (one-pixel soft edge).
float inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ImageData draw_minimap_bezel(int size, Color color) {
  ImageData img;
  img.width = img.height = size;
  img.rgba.resize(size_t(size) * size * 4);
  const float half = size * 0.5f;
  const float rim = std::max(2.0f, size / 64.0f);     // the light ring's thickness
  const float hole = half - rim * 1.5f;               // radius of the clear view
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f - half, py = y + 0.5f - half;
      float r = std::sqrt(px * px + py * py);
      // A round band from the hole to the circle touching the square's sides; clear outside it.
      float body = inside(r - half) * (1.0f - inside(r - hole));
      float ring = inside(std::fabs(r - hole - rim * 0.5f) - rim * 0.5f);  // the rim round the hole
      float a = std::max(body * color.a, ring);
      float k = a > 0 ? ring / a : 0;  // share of the rim's light colour
      uint8_t* p = &img.rgba[(size_t(y) * size + x) * 4];
      p[0] = byte(color.r * (1 - k) + 0.95f * k);
      p[1] = byte(color.g * (1 - k) + 0.95f * k);
      p[2] = byte(color.b * (1 - k) + 0.92f * k);
      p[3] = byte(a);
    }
  }
  return img;
}

}  // namespace fd

/*
 * Paints shapes, gradients and text into a float RGBA buffer and writes it out as PNG. A shape is
 * a point test with a bounding box: fill counts how many sample points of a pixel pass the test
 * and hands that share to blend, which lays the colour over what is already there. Text takes its
 * coverage from stb_truetype glyph bitmaps and the full-canvas gradient uses full coverage, but
 * both end in blend too. Paint order therefore matters, since later calls cover earlier ones.
 * Fonts load on first use and stay with the canvas.
 */
#include "tools/picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#ifndef FD_FONT_DIR
#define FD_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace pictures {

Colour hex(uint32_t rgb, float a) {
  return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour with_alpha(Colour c, float a) {
  c.a = a;
  return c;
}

// Holds a font file's bytes next to the stb_truetype record made from them. The record points into
// data_ instead of copying it, so data_ must stay unchanged for as long as info_ is used.
class TextFont {
 public:
  explicit TextFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Through a stream rather than istreambuf_iterator, which GCC 12 warns of as a null dereference.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    data_.assign(text.begin(), text.end());
    // A file that cannot be opened leaves data_ empty. The offset is then -1, the && skips
    // stbtt_InitFont, and ok_ stays false for callers to check.
    int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    ok_ = offset >= 0 && stbtt_InitFont(&info_, data_.data(), offset);
  }
  bool ok() const { return ok_; }
  const stbtt_fontinfo& info() const { return info_; }

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  bool ok_ = false;
};

namespace {

// Samples per pixel side: 4 x 4 gives 16 points, so coverage moves in steps of 1/16.
constexpr int kSub = 4;

// Code points of a UTF-8 string; broken bytes become '?'.
std::vector<int> code_points(std::string_view s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte (0x80 to 0xBF) matches no case and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the string is broken as well. Only one byte is skipped, so
    // decoding picks up again at the very next one.
    if (len == 0 || i + size_t(len) > s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. For C3 A9, 0xC3 & 0x1f is 3, and (3 <<
    // 6) | 0x29 is 233, which is é.
    int cp = len == 1 ? c : c & (0x7f >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
    out.push_back(cp);
    i += size_t(len);
  }
  return out;
}

}  // namespace

// Four floats per pixel, row by row, starting as fully transparent black.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgba_(size_t(width) * size_t(height) * 4, 0.0f) {}
// Defaulted here and not in the header because unique_ptr needs the complete TextFont to delete
// it.
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;

// Source-over for straight colours. x and y must lie on the canvas, as nothing is checked here:
// callers clip first. Half-opaque white over opaque black gives out_a = 0.5 + 1 * 0.5 = 1 and a
// channel of 0.5.
void Canvas::blend(int x, int y, Colour c, float coverage) {
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  // Besides saving work, this keeps out_a above zero for the division in channel.
  if (a <= 0) return;
  float* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  float out_a = a + p[3] * (1 - a);
  auto channel = [&](float src, float dst) { return (src * a + dst * p[3] * (1 - a)) / out_a; };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = out_a;
}

void Canvas::fill(const Inside& inside, Box bounds, const std::function<Colour(float, float)>& paint) {
  // Clips the box to the canvas, which is what lets blend skip bounds checks. The upper ends are
  // exclusive, hence the + 1: bounds from 2.3 to 5.6 visit pixels 2 to 6.
  int x0 = std::max(0, int(std::floor(bounds.x0))), y0 = std::max(0, int(std::floor(bounds.y0)));
  int x1 = std::min(width_, int(std::ceil(bounds.x1)) + 1), y1 = std::min(height_, int(std::ceil(bounds.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          hits += inside(float(x) + (float(sx) + 0.5f) / kSub, float(y) + (float(sy) + 0.5f) / kSub) ? 1 : 0;
        }
      }
      // The paint is asked once per touched pixel, at its centre, even where the centre itself
      // lies outside the shape.
      if (hits) blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), float(hits) / (kSub * kSub));
    }
  }
}

void Canvas::fill(const Inside& inside, Box bounds, Colour c) {
  fill(inside, bounds, [c](float, float) { return c; });
}

void Canvas::rect(float x0, float y0, float x1, float y1, Colour c) {
  fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, {x0, y0, x1, y1}, c);
}

void Canvas::round_rect(float x0, float y0, float x1, float y1, float r, Colour c) {
  // The radius is held to half the shorter side, so 8 on a 20 x 10 box becomes 5. Without this the
  // clamps in the test could get a lower limit above the upper one.
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  fill(
      [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // The nearest point of the box shrunk by r. Near a corner that is the arc's centre, and
        // along a side it is straight across.
        float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      },
      {x0, y0, x1, y1}, c);
}

void Canvas::circle(float cx, float cy, float r, Colour c) { ellipse(cx, cy, r, r, c); }

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour c) {
  fill(
      [=](float x, float y) {
        float u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
      },
      {cx - rx, cy - ry, cx + rx, cy + ry}, c);
}

void Canvas::triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour c) {
  fill(
      [=](float x, float y) {
        // The sign tells on which side of an edge the point lies. Inside, no two signs disagree,
        // whichever way round the corners are given, and zero counts as on the edge.
        auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
        float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
      },
      {std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy})}, c);
}

void Canvas::capsule(float ax, float ay, float bx, float by, float r, Colour c) {
  // The floor avoids dividing by zero when both ends coincide, and the capsule then becomes a
  // circle.
  float dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-6f);
  fill(
      [=](float x, float y) {
        float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f);
        float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        return ex * ex + ey * ey <= r * r;
      },
      {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}, c);
}

void Canvas::polygon(const std::vector<float>& xy, Colour c) {
  // Starts inside out so that the first point sets all four sides. With no points it stays that
  // way and fill visits no pixel, so n - 1 below is never used with n at zero.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    b = {std::min(b.x0, xy[i]), std::min(b.y0, xy[i + 1]), std::max(b.x1, xy[i]), std::max(b.y1, xy[i + 1])};
  }
  size_t n = xy.size() / 2;
  fill(
      [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
          float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
          // The first test picks edges that cross this row and rules out level ones, so yj - yi
          // cannot be zero. Each crossing to the right of the point flips the answer.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      },
      b, c);
}

void Canvas::ring(float cx, float cy, float r, float thickness, Colour c) {
  float inner = r - thickness;
  fill(
      [=](float x, float y) {
        float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= r * r && d2 >= inner * inner;
      },
      {cx - r, cy - r, cx + r, cy + r}, c);
}

void Canvas::vertical_gradient(float y0, float y1, Colour top, Colour bottom) {
  for (int y = 0; y < height_; ++y) {
    float t = std::clamp((float(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
    Colour c = mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) blend(x, y, c, 1);
  }
}

void Canvas::shadow(float cx, float cy, float rx, float ry, float opacity) {
  // Several widening ellipses, each faint: a soft edge without a blur pass.
  for (int i = 0; i < 6; ++i) {
    // The ellipses grow from 1.0 to 1.4 times the size. The middle lies under all six and the rim
    // under one. At opacity 0.3 each adds 0.05, and the middle reaches 1 - 0.95^6, about 0.26.
    float grow = 1.0f + 0.08f * float(i);
    ellipse(cx, cy, rx * grow, ry * grow, Colour{0.05f, 0.08f, 0.05f, opacity / 6});
  }
}

// Loads a font the first time it is asked for. The slots are mutable so that measuring can stay
// const. A font that failed to load is kept too and is not tried again.
const TextFont& Canvas::font(bool bold) const {
  auto& slot = bold ? bold_ : regular_;
  if (!slot) slot = std::make_unique<TextFont>(std::string(FD_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  return *slot;
}

float Canvas::text_width(std::string_view utf8, float size, bool bold) const {
  const TextFont& f = font(bold);
  if (!f.ok()) return 0;
  float scale = stbtt_ScaleForMappingEmToPixels(&f.info(), size);
  std::vector<int> cps = code_points(utf8);
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info(), cps[i], &advance, &lsb);
    w += float(advance) * scale;
    if (i + 1 < cps.size()) w += float(stbtt_GetCodepointKernAdvance(&f.info(), cps[i], cps[i + 1])) * scale;
  }
  return w;
}

float Canvas::text(std::string_view utf8, float x, float baseline, float size, Colour c, Align align, bool bold) {
  const TextFont& f = font(bold);
  if (!f.ok()) return 0;
  // text_width must add up advances and kerning just as the pen moves below, or centred and
  // right-aligned text would land off its mark.
  float width = text_width(utf8, size, bold);
  if (align == Align::Centre) x -= width / 2;
  if (align == Align::Right) x -= width;
  float scale = stbtt_ScaleForMappingEmToPixels(&f.info(), size);
  std::vector<int> cps = code_points(utf8);
  float pen = x;
  for (size_t i = 0; i < cps.size(); ++i) {
    int w = 0, h = 0, ox = 0, oy = 0;
    // The pen's fraction goes to the rasteriser and its whole part to base_x: at 10.4 the glyph is
    // drawn shifted by 0.4 from pixel 10. This keeps letter spacing even.
    float shift_x = pen - std::floor(pen);
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(&f.info(), scale, scale, shift_x, 0, cps[i], &w, &h, &ox, &oy);
    int base_x = int(std::floor(pen)) + ox, base_y = int(std::lround(baseline)) + oy;
    for (int gy = 0; gy < h; ++gy) {
      for (int gx = 0; gx < w; ++gx) {
        int px = base_x + gx, py = base_y + gy;
        if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
        blend(px, py, c, float(bitmap[gy * w + gx]) / 255.0f);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info(), cps[i], &advance, &lsb);
    pen += float(advance) * scale;
    if (i + 1 < cps.size()) pen += float(stbtt_GetCodepointKernAdvance(&f.info(), cps[i], cps[i + 1])) * scale;
  }
  return width;
}

bool Canvas::write_png(const std::string& path, std::string& error) const {
  std::vector<unsigned char> bytes(rgba_.size());
  for (size_t i = 0; i < rgba_.size(); ++i) {
    // Rounds to the nearest step, so 0.5 becomes 128. PNG stores straight alpha as well, so the
    // colours need no conversion.
    bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace pictures

#pragma once
// A small painter for the build-time pictures: an RGBA canvas in pixels (x right, y down), shapes
// filled with 4 x 4 supersampled coverage so every edge is smooth, gradients, soft shadows and text
// in the system's DejaVu fonts. Colours are straight (not premultiplied) and painted "over".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Colour hex(uint32_t rgb, float a = 1);
// Mixes a towards b by t (0..1), opacity too.
Colour mix(Colour a, Colour b, float t);
Colour with_alpha(Colour c, float a);

// Which pixels a shape covers: answers for a point in canvas pixels.
using Inside = std::function<bool(float x, float y)>;

struct Box {
  float x0, y0, x1, y1;
};

enum class Align { Left, Centre, Right };

class TextFont;

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&&) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints c over every pixel of `bounds` by the coverage of `inside`.
  void fill(const Inside& inside, Box bounds, Colour c);
  // Same, with the colour given per point (gradients inside a shape).
  void fill(const Inside& inside, Box bounds, const std::function<Colour(float, float)>& paint);

  void rect(float x0, float y0, float x1, float y1, Colour c);
  void round_rect(float x0, float y0, float x1, float y1, float r, Colour c);
  void circle(float cx, float cy, float r, Colour c);
  void ellipse(float cx, float cy, float rx, float ry, Colour c);
  void triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour c);
  // A thick line with round ends.
  void capsule(float ax, float ay, float bx, float by, float r, Colour c);
  // A closed polygon (even-odd rule), points as x, y pairs.
  void polygon(const std::vector<float>& xy, Colour c);
  void ring(float cx, float cy, float r, float thickness, Colour c);
  // The whole canvas, top colour to bottom colour between y0 and y1 (flat beyond).
  void vertical_gradient(float y0, float y1, Colour top, Colour bottom);
  // A blurred dark ellipse under things standing on the ground.
  void shadow(float cx, float cy, float rx, float ry, float opacity);

  // Text on a baseline; bold or regular DejaVu Sans, `size` in pixels (em). Returns the width drawn.
  float text(std::string_view utf8, float x, float baseline, float size, Colour c, Align align = Align::Left,
             bool bold = true);
  float text_width(std::string_view utf8, float size, bool bold = true) const;

  // Writes the canvas as PNG; false with `error` filled when it cannot.
  bool write_png(const std::string& path, std::string& error) const;

 private:
  void blend(int x, int y, Colour c, float coverage);
  const TextFont& font(bool bold) const;

  int width_, height_;
  std::vector<float> rgba_;
  mutable std::unique_ptr<TextFont> regular_, bold_;
};

}  // namespace pictures

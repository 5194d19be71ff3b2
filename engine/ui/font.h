#pragma once
// A TrueType font (stb_truetype underneath): metrics for laying out text at any size, and glyph
// bitmaps baked into an atlas at a given pixel size. Sizes are em sizes: the font's em square maps to
// `size` units (canvas units for layout, window pixels for baking).
//
// The character set is ASCII, Latin-1 and a few typographic marks (quotes, dashes, ellipsis, euro,
// bullet); anything else is shown as '?'.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/draw/texture_bank.h"

namespace fd {

// Where a glyph's bitmap is in an atlas and where it goes relative to the pen on the baseline.
struct GlyphBox {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels from the pen, y down
};

using GlyphTable = std::unordered_map<uint32_t, GlyphBox>;

// True for the code points every atlas holds.
bool font_charset_has(uint32_t codepoint);

class Font {
 public:
  // Reads a .ttf file; null with `error` filled when it cannot be read or is not a font.
  static std::unique_ptr<Font> load(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float ascent(float size) const;       // above the baseline, positive
  float descent(float size) const;      // below the baseline, positive
  float line_height(float size) const;  // ascent + descent + the font's line gap
  float advance(uint32_t codepoint, float size) const;
  float kerning(uint32_t left, uint32_t right, float size) const;

  // Rasterises the character set at `pixel_size`: coverage in the alpha channel, white colour.
  std::optional<ImageData> bake(int pixel_size, GlyphTable& glyphs) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fd

#pragma once
// Places the characters of a text in a box: line breaks (at explicit newlines and, when wrapping,
// at spaces so that each line fits the box's width; a word wider than the box is split between
// characters), horizontal and vertical alignment, line spacing. Units are whatever the box and the
// size are in (canvas units for labels); the box's origin is its top-left corner, y down.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fd {

class Font;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 36;          // em size
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = true;
  float line_spacing = 1;   // multiplies the font's line height
};

struct PlacedGlyph {
  uint32_t codepoint = 0;
  float x = 0, baseline = 0;  // pen position
};

struct TextLine {
  size_t first = 0, count = 0;  // glyphs of the line
  float x = 0, width = 0;       // start after alignment, and advance width without trailing spaces
  float baseline = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces are not placed
  std::vector<TextLine> lines;
  float height = 0;                 // of all lines
};

// Lays out UTF-8 text (bad bytes show as '?') in a box of width x height.
TextLayout layout_text(const Font& font, std::string_view utf8, float width, float height, const TextStyle& style);

// The code points of UTF-8 text; a malformed sequence becomes one '?'.
std::vector<uint32_t> decode_utf8(std::string_view text);

}  // namespace fd

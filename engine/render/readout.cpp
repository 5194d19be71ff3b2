/*
 * Formats frame measurements as one line of text and draws text as coloured quads appended to a UI
 * draw list. The two halves don't depend on each other: readout_text only builds a string, while
 * draw_block_text takes any string, looks up each character's bitmap and emits a square for each
 * set cell. The geometry goes into the list's shared vertex and index arrays, and a single command
 * at the end covers the indices that were added.
 */
#include "engine/render/readout.h"

#include <cctype>
#include <cstdio>

namespace fd {
namespace {

// Rows top to bottom; in each, bit 2 is the left cell, bit 0 the right.
struct Glyph {
  char c;
  unsigned char rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
    {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {7, 5, 5, 5, 7}},
    {'P', {7, 5, 7, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}},
};

// Lower-case letters find the capital's bitmap. The cast matters because std::toupper is undefined
// for negative values other than EOF, which a signed char can hold. Null means no bitmap, as for
// the space.
const Glyph* glyph(char c) {
  c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// The base is taken before the corners are pushed, since indices count from the start of the whole
// list.
void quad(UiDrawList& out, float x0, float y0, float x1, float y1, const Color& colour) {
  auto base = uint32_t(out.vertices.size());
  out.vertices.push_back({x0, y0, 0, 0, colour});
  out.vertices.push_back({x1, y0, 0, 0, colour});
  out.vertices.push_back({x1, y1, 0, 0, colour});
  out.vertices.push_back({x0, y1, 0, 0, colour});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

// For example 9999 stays "9999", 45200 gives "45.2K" and 1250000 gives "1.25M".
std::string count_text(int n) {
  char text[32];
  if (n >= 1000000) std::snprintf(text, sizeof text, "%.2fM", double(n) / 1e6);
  else if (n >= 10000) std::snprintf(text, sizeof text, "%.1fK", double(n) / 1e3);
  else std::snprintf(text, sizeof text, "%d", n);
  return text;
}

}  // namespace

std::string readout_text(const FrameMeter& meter) {
  if (!meter.has_sample()) return "-- FPS";
  const FrameSample& s = meter.last();
  char text[160];
  std::snprintf(text, sizeof text, "%.1f FPS  %.1f MS  CPU %.1f MS  DRAWS %d  TRIS %s  SCALE %.2f",
                double(meter.fps()), double(meter.mean_frame_ms()), double(meter.mean_cpu_ms()), s.draw_calls,
                count_text(s.triangles).c_str(), double(s.render_scale));
  return text;
}

int draw_block_text(UiDrawList& out, const std::string& text, float x, float y, float cell, const Color& colour) {
  const float advance = 4 * cell;  // three cells and a gap
  // The extra cell is the left margin; the last character's gap serves as the right one. Two
  // characters at cell 2 give 8 * 2 + 2 = 18 pixels.
  float width = advance * float(text.size()) + cell;
  auto first = uint32_t(out.indices.size());
  // Comes before the glyphs so that they land on top. Seven cells are the five rows plus a margin
  // above and below.
  quad(out, x, y, x + width, y + 7 * cell, Color{0, 0, 0, 0.6f});
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = glyph(text[i]);
    // The position comes from i, so a skipped character still takes up its full advance.
    if (!g) continue;
    float left = x + cell + advance * float(i);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (!(g->rows[row] & (4 >> col))) continue;
        float cx = left + float(col) * cell, cy = y + cell + float(row) * cell;
        quad(out, cx, cy, cx + cell, cy + cell, colour);
      }
    }
  }
  UiDrawCommand cmd;
  cmd.first_index = first;
  cmd.index_count = uint32_t(out.indices.size()) - first;
  out.commands.push_back(cmd);
  return int(width);
}

}  // namespace fd

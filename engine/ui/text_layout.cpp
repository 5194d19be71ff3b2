/*
 * Turns UTF-8 text into positioned glyphs and lines. layout_text splits the decoded text into
 * paragraphs, measures each as one long line and has break_lines cut it into index ranges, which
 * are then trimmed, aligned and placed. Vertical alignment is a final shift, because the total
 * height is known only once the lines exist.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/font.h"

namespace fd {

std::vector<uint32_t> decode_utf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    auto b = uint8_t(text[i]);
    size_t extra = 0;
    uint32_t cp = b;
    // The lead byte gives the count of continuation bytes and the top bits: C3 A9 starts as 3,
    // then 3 << 6 | 0x29 = 0xE9. A stray continuation byte leaves extra at 0 and is rejected
    // below.
    if (b >= 0x80) {
      if ((b & 0xE0) == 0xC0) extra = 1, cp = b & 0x1Fu;
      else if ((b & 0xF0) == 0xE0) extra = 2, cp = b & 0x0Fu;
      else if ((b & 0xF8) == 0xF0) extra = 3, cp = b & 0x07u;
    }
    // The bound on i + extra keeps a sequence cut off by the end of the text from being read past
    // it.
    bool ok = b < 0x80 || (extra > 0 && i + extra < n);
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto c = uint8_t(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
      out.push_back('?');
      // Moves on one byte only, so a valid character right after a bad lead byte is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

namespace {

// One paragraph (text between newlines) measured as if it were one line: pen[i] is where character
// i starts, so any run's width is a difference of two pens plus its last advance.
struct Paragraph {
  std::vector<uint32_t> chars;
  std::vector<float> pen, advance;

  // chars must stay declared before pen and advance, which take their size from it.
  Paragraph(const Font& font, std::vector<uint32_t> cps, float size)
      : chars(std::move(cps)), pen(chars.size()), advance(chars.size()) {
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (i > 0) x += font.kerning(chars[i - 1], chars[i], size);
      pen[i] = x;
      advance[i] = font.advance(chars[i], size);
      x += advance[i];
    }
  }
  // Width of [s, e), e > s.
  float width(size_t s, size_t e) const { return pen[e - 1] + advance[e - 1] - pen[s]; }
  bool space(size_t i) const { return chars[i] == ' '; }
};

using Range = std::pair<size_t, size_t>;

// Greedy breaking: as many words per line as fit; spaces at a break are dropped.
std::vector<Range> break_lines(const Paragraph& p, float width, bool wrap) {
  std::vector<Range> lines;
  const size_t n = p.chars.size();
  constexpr float kSlack = 1e-3f;
  // start begins the current line and i ends its last accepted word. With characters 10 wide and a
  // width of 30, "aa bb" accepts "aa" at 20, refuses "aa bb" at 50 and gives {0, 2} and {3, 5}.
  size_t start = 0, i = 0;
  bool has_word = false;
  while (i < n) {
    size_t ws = i;
    while (ws < n && p.space(ws)) ++ws;
    size_t we = ws;
    while (we < n && !p.space(we)) ++we;
    // Only spaces are left; the last range takes them in and layout_text trims them.
    if (ws == n) break;
    if (!wrap || p.width(start, we) <= width + kSlack) {
      i = we;
      has_word = true;
    } else if (has_word) {
      lines.push_back({start, i});
      start = i = ws;
      has_word = false;
    } else {
      // A word wider than the box: as many of its characters as fit, at least one.
      size_t k = ws + 1;
      while (k < we && p.width(start, k + 1) <= width + kSlack) ++k;
      lines.push_back({start, k});
      start = i = k;
    }
  }
  // Runs for an empty paragraph too, so a blank line keeps its height.
  lines.push_back({start, n});
  return lines;
}

// Dropping carriage returns makes a CRLF pair break the line once; characters outside the font
// charset become '?'.
std::vector<std::vector<uint32_t>> split_paragraphs(std::string_view utf8) {
  std::vector<std::vector<uint32_t>> out(1);
  for (uint32_t cp : decode_utf8(utf8)) {
    if (cp == '\n') {
      out.emplace_back();
    } else if (cp == '\t') {
      out.back().push_back(' ');
    } else if (cp != '\r') {
      out.back().push_back(font_charset_has(cp) ? cp : uint32_t('?'));
    }
  }
  return out;
}

}  // namespace

TextLayout layout_text(const Font& font, std::string_view utf8, float width, float height, const TextStyle& style) {
  TextLayout layout;
  if (utf8.empty()) return layout;
  bool wrap = style.wrap && width > 0;
  const float base_line = font.line_height(style.size);
  // A line height of 40 with spacing 1.5 gives 60, and half of the extra 20 lowers the first
  // baseline by 10.
  const float line = base_line * style.line_spacing;
  // Extra spacing is shared above and below each line.
  const float first_baseline = font.ascent(style.size) + (line - base_line) * 0.5f;

  for (auto& cps : split_paragraphs(utf8)) {
    Paragraph p(font, std::move(cps), style.size);
    for (auto [s, e] : break_lines(p, width, wrap)) {
      TextLine tl;
      tl.first = layout.glyphs.size();
      size_t last = e;
      while (last > s && p.space(last - 1)) --last;
      tl.width = last > s ? p.width(s, last) : 0;
      // Uses the trimmed width, so trailing spaces do not shift the line: 80 centred in 200 starts
      // at 60.
      tl.x = style.align == HAlign::Left ? 0 : style.align == HAlign::Centre ? (width - tl.width) * 0.5f : width - tl.width;
      tl.baseline = float(layout.lines.size()) * line + first_baseline;
      for (size_t i = s; i < last; ++i) {
        if (!p.space(i)) layout.glyphs.push_back({p.chars[i], tl.x + p.pen[i] - p.pen[s], tl.baseline});
      }
      tl.count = layout.glyphs.size() - tl.first;
      layout.lines.push_back(tl);
    }
  }

  layout.height = float(layout.lines.size()) * line;
  // Negative when the text is taller than the box, so middle overflows equally at both ends and
  // bottom overflows upwards.
  float top = style.valign == VAlign::Top ? 0 : style.valign == VAlign::Middle ? (height - layout.height) * 0.5f : height - layout.height;
  for (TextLine& l : layout.lines) l.baseline += top;
  for (PlacedGlyph& g : layout.glyphs) g.baseline += top;
  return layout;
}

}  // namespace fd

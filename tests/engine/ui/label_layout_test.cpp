/*
 * Checks text from UTF-8 decoding through line layout to the vertices of a drawn label. The layout
 * tests call layout_text directly and compare its result with widths and line texts that the
 * fixture works out independently from the font's advances and kerning. That keeps the
 * expectations valid for whatever metrics the loaded font has. The last test draws a Label in a
 * scaled window and checks the batch, the vertex order and the bounds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

class UiLabelLayout : public testing::Test {
 protected:
  TextureBank bank;
  // Built from bank, so bank has to be declared first: members are constructed in declaration
  // order and destroyed in reverse.
  FontLibrary fonts{bank};
  const Font& font() {
    const Font* f = fonts.font("");
    EXPECT_NE(f, nullptr) << "DejaVu Sans is needed for these tests";
    return *f;
  }
  // Sums the advances and adds kerning between neighbours, so "abcd" has four advances and three
  // kerning terms. The default size of 36 has to match that of a default TextStyle, which the
  // tests lay out with.
  float width_of(std::string_view word, float size = 36) {
    float w = 0;
    std::vector<uint32_t> cps = decode_utf8(word);
    for (size_t i = 0; i < cps.size(); ++i) {
      if (i > 0) w += font().kerning(cps[i - 1], cps[i], size);
      w += font().advance(cps[i], size);
    }
    return w;
  }
  // The text of each line, rebuilt from the placed glyphs (spaces from the gaps between words).
  std::vector<std::string> lines(const TextLayout& l, float size = 36) {
    std::vector<std::string> out;
    const float space = font().advance(' ', size);
    for (const TextLine& line : l.lines) {
      std::string s;
      // first and count index into the layout's shared glyph array, not into a per-line one.
      for (size_t i = line.first; i < line.first + line.count; ++i) {
        const PlacedGlyph& g = l.glyphs[i];
        if (i > line.first) {
          const PlacedGlyph& p = l.glyphs[i - 1];
          // Distance from where the previous glyph's advance ends to where this one starts.
          // Kerning makes it slightly non-zero inside a word, hence the threshold of half a space.
          float gap = g.x - (p.x + font().advance(p.codepoint, size));
          if (gap > space * 0.5f) s += ' ';
        }
        // The narrowing holds for ASCII text, which is what the layout tests pass in.
        s += char(g.codepoint);
      }
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(UiLabelLayout, WrappingBreaksAtSpacesSoThatEveryLineFitsAndNoLineCouldTakeTheNextWord) {
  const std::string text = "Walk to the kitchen and cook breakfast for the whole family";
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);

  for (float width : {250.0f, 400.0f, 600.0f, 1000.0f}) {
    TextLayout l = layout_text(font(), text, width, 500, TextStyle{});
    std::vector<std::string> got = lines(l);
    // At least one break is needed, or the check on the next word would not run at all.
    ASSERT_GT(got.size(), 1u) << width;
    std::string joined;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_LE(l.lines[i].width, width + 1e-3f) << "line " << i << " at width " << width;
      joined += (i ? " " : "") + got[i];
      if (i + 1 < got.size()) {
        // If the next line is a single word, find returns npos and substr takes the whole line.
        std::string next_word = got[i + 1].substr(0, got[i + 1].find(' '));
        // Shows that the wrapping is greedy: a line that broke too early would still fit the box,
        // but adding the next word would not exceed the width.
        EXPECT_GT(width_of(got[i] + " " + next_word), width) << "line " << i << " could take \"" << next_word << "\"";
      }
    }
    EXPECT_EQ(joined, text) << "every word once, in order, at width " << width;
  }
}

TEST_F(UiLabelLayout, NewlinesAlwaysBreakAndAWordWiderThanTheBoxIsSplit) {
  TextLayout nl = layout_text(font(), "one\ntwo three", 2000, 500, TextStyle{});
  EXPECT_EQ(lines(nl), (std::vector<std::string>{"one", "two three"}));

  TextStyle no_wrap;
  no_wrap.wrap = false;
  EXPECT_EQ(lines(layout_text(font(), "one two three", 50, 500, no_wrap)), std::vector<std::string>{"one two three"});

  // The extra pixel leaves room for rounding but not for a fifth letter, so the ten letters split
  // as 4, 4 and 2.
  const float box = width_of("abcd") + 1;
  TextLayout split = layout_text(font(), "abcdefghij", box, 500, TextStyle{});
  EXPECT_EQ(lines(split), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST_F(UiLabelLayout, AlignmentPlacesLinesInTheBox) {
  const float W = 800, H = 400, size = 36;
  const float line_h = font().line_height(size), ascent = font().ascent(size);
  struct Case {
    HAlign align;
    VAlign valign;
    // The block is two lines high. In the middle it starts at half the free height: if line_h were
    // 42, that is (400 - 84) / 2 = 158, with the ascent added to get from the line's top to its
    // baseline.
    float first_baseline;
  } cases[] = {
      {HAlign::Left, VAlign::Top, ascent},
      {HAlign::Centre, VAlign::Middle, (H - 2 * line_h) / 2 + ascent},
      {HAlign::Right, VAlign::Bottom, H - 2 * line_h + ascent},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.align = c.align;
    style.valign = c.valign;
    TextLayout l = layout_text(font(), "Good morning\nBreakfast", W, H, style);
    ASSERT_EQ(l.lines.size(), 2u);
    for (const TextLine& line : l.lines) {
      // Lines are aligned one by one from their own width, so the two lines of different length
      // start at different x unless aligned left.
      float want = c.align == HAlign::Left ? 0 : c.align == HAlign::Centre ? (W - line.width) / 2 : W - line.width;
      EXPECT_NEAR(line.x, want, 1e-3f);
      EXPECT_NEAR(l.glyphs[line.first].x, want, 1e-3f);
    }
    EXPECT_NEAR(l.lines[0].baseline, c.first_baseline, 1e-3f);
    EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, line_h, 1e-3f);
  }
}

TEST_F(UiLabelLayout, EmptyTextHasNoLinesAndSpacingScalesTheLineStep) {
  TextLayout empty = layout_text(font(), "", 500, 500, TextStyle{});
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_TRUE(empty.lines.empty());

  TextStyle wide;
  wide.line_spacing = 1.5f;
  TextLayout l = layout_text(font(), "a\nb", 500, 500, wide);
  ASSERT_EQ(l.lines.size(), 2u);
  // The spacing multiplies the font's line height; it is not added to it.
  EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, 1.5f * font().line_height(36), 1e-3f);
}

// A broken sequence costs one question mark and decoding resumes at the byte that broke it, so the
// '(' after 0xE2 survives and the stray 0xA1 gets its own mark. For a valid pair, C3 A9 gives (3
// << 6) | 0x29 = 0xE9.
TEST(UiText, Utf8DecodesToCodePointsAndBadBytesBecomeQuestionMarks) {
  struct Case {
    std::string text;
    std::vector<uint32_t> want;
  } cases[] = {
      {"Hi", {'H', 'i'}},
      {"caf\xC3\xA9 \xE2\x82\xAC", {'c', 'a', 'f', 0xE9, ' ', 0x20AC}},
      {"\xF0\x9F\x99\x82", {0x1F642}},
      {"a\xC3", {'a', '?'}},           // cut off
      {"\xE2\x28\xA1", {'?', '(', '?'}},  // bad continuation
      {"\xFF", {'?'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.text), c.want) << c.text;
}

TEST(UiLabel, DrawsItsGlyphsFromTheAtlasInsideItsRectWithTheOutlineBehind) {
  UiWorld w(1280, 720);  // canvas scale 2/3: text is drawn at 24 px for a size of 36
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& o = w.element("Text", canvas, {300, 150, 600, 300});
  Label& label = o.add<Label>();
  label.text = "Hello \xE6\x97\xA5";  // a character outside the set shows as '?'
  label.color = {1, 1, 0, 1};
  label.outline = true;
  label.outline_color = {0, 0, 0, 1};
  UiDrawList list = w.draw();

  // Outline and text share one atlas texture, so they fit in a single command.
  ASSERT_EQ(list.commands.size(), 1u);
  const UiDrawCommand& cmd = list.commands[0];
  EXPECT_TRUE(cmd.alpha_mask);
  const ImageData* atlas = w.textures.get(cmd.texture);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(FontLibrary::atlas_size_for(24), 24);

  const size_t glyphs = 6;  // "Hello?" without the space
  // Four vertices per glyph, nine copies: 6 * 4 * 9 = 216. The space adds none.
  ASSERT_EQ(list.vertices.size(), glyphs * 4 * 9) << "eight outline copies and the text";
  const RectF r{200, 100, 400, 200};  // the rect in window pixels
  // The outline width is in canvas units and is scaled by 2/3 like the rect. The extra pixel
  // allows for glyph edges reaching slightly past their box.
  const float margin = label.outline_width * 2.0f / 3.0f + 1;
  for (size_t i = 0; i < list.vertices.size(); ++i) {
    const UiVertex& v = list.vertices[i];
    EXPECT_GE(v.x, r.x - margin);
    EXPECT_LE(v.x, r.right() + margin);
    EXPECT_GE(v.y, r.y - margin);
    EXPECT_LE(v.y, r.bottom() + margin);
    // Vertices are drawn in order, so the outline copies must be the first 192 for the text to end
    // up on top.
    bool outline = i < glyphs * 4 * 8;
    EXPECT_EQ(v.color, outline ? label.outline_color : label.color) << i;
  }
}

}  // namespace
}  // namespace fd::test

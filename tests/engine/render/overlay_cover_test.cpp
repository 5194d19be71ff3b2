// Which overlay hides the whole view: only one opaque rectangle over every pixel of the window.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/internal/overlay_cover.h"

namespace fd::test {
namespace {

constexpr int W = 640, H = 360;

// One quad per command: (x, y, w, h), alpha, picture.
void add_quad(UiDrawList& out, float x, float y, float w, float h, float alpha = 1, TextureId texture = 0) {
  // Taken before the corners are added, so the indices point at this quad even when the list
  // already holds others.
  auto base = uint32_t(out.vertices.size());
  Color c{0.2f, 0.3f, 0.4f, alpha};
  out.vertices.push_back({x, y, 0, 0, c});
  out.vertices.push_back({x + w, y, 1, 0, c});
  out.vertices.push_back({x + w, y + h, 1, 1, c});
  out.vertices.push_back({x, y + h, 0, 1, c});
  UiDrawCommand cmd;
  cmd.texture = texture;
  cmd.first_index = uint32_t(out.indices.size());
  cmd.index_count = 6;
  // The two triangles share the diagonal from top-left to bottom-right and together fill the
  // rectangle.
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  out.commands.push_back(cmd);
}

// Four white pixels, opaque but for the second: byte 7 is its alpha (1 * 4 + 3). With 0 there, a
// single clear pixel must be enough to disqualify the picture.
ImageData picture(uint8_t alpha) {
  ImageData img;
  img.width = img.height = 2;
  img.rgba.assign(16, 255);
  img.rgba[7] = alpha;
  return img;
}

TEST(OverlayCover, FindsTheLastOpaqueRectangleOverTheWholeWindow) {
  TextureBank bank;
  TextureId opaque = bank.add(picture(255)), holed = bank.add(picture(0));
  struct Case {
    const char* what;
    std::function<void(UiDrawList&)> make;
    // Index of the last command that covers the window, or -1 when there is none. In the page and
    // button case that is 1, so the button drawn after it is kept.
    long want;
  };
  const Case cases[] = {
      {"nothing", [](UiDrawList&) {}, -1},
      {"a plain opaque page, then a button on it",
       [](UiDrawList& l) { add_quad(l, 10, 10, 50, 50); add_quad(l, 0, 0, W, H); add_quad(l, 10, 10, 50, 50); }, 1},
      {"a dimming layer", [](UiDrawList& l) { add_quad(l, 0, 0, W, H, 0.6f); }, -1},
      {"one pixel short of the right edge", [](UiDrawList& l) { add_quad(l, 0, 0, W - 1, H); }, -1},
      {"beyond the window on every side", [](UiDrawList& l) { add_quad(l, -5, -5, W + 10, H + 10); }, 0},
      {"an opaque picture", [&](UiDrawList& l) { add_quad(l, 0, 0, W, H, 1, opaque); }, 0},
      {"a picture with a clear pixel", [&](UiDrawList& l) { add_quad(l, 0, 0, W, H, 1, holed); }, -1},
      {"a coverage mask", [](UiDrawList& l) { add_quad(l, 0, 0, W, H); l.commands[0].alpha_mask = true; }, -1},
      {"clipped to the left half",
       [](UiDrawList& l) { add_quad(l, 0, 0, W, H); l.commands[0].clip_w = W / 2, l.commands[0].clip_h = H; }, -1},
      {"one triangle twice (half the window open)",
       [](UiDrawList& l) {
         add_quad(l, 0, 0, W, H);
         // The indices become 0, 1, 2, 0, 1, 2: still six of them, but only the top-right half is
         // filled.
         for (int k = 3; k < 6; ++k) l.indices[size_t(k)] = l.indices[size_t(k - 3)];
       },
       -1},
      {"halves of the two different diagonals",
       [](UiDrawList& l) {
         add_quad(l, 0, 0, W, H);
         // All four corners are used and the two triangles differ, so neither counting corners nor
         // looking for duplicates would be enough to reject this.
         l.indices = {0, 1, 2, 1, 2, 3};  // top-right half, then bottom-right half: the left is open
       },
       -1},
  };
  for (const Case& c : cases) {
    UiDrawList list;
    c.make(list);
    // A new one for each case, so nothing learnt from an earlier list can affect the answer.
    OverlayCover cover;
    EXPECT_EQ(cover.find(list, W, H, &bank), c.want) << c.what;
  }
}

TEST(OverlayCover, APictureMadeOpaqueCountsOnceItsVersionMovesOn) {
  TextureBank bank;
  TextureId id = bank.add(picture(0));
  UiDrawList list;
  add_quad(list, 0, 0, W, H, 1, id);
  // The same object serves both searches, so an answer remembered for the old pixels must give way
  // once the version changes.
  OverlayCover cover;
  EXPECT_EQ(cover.find(list, W, H, &bank), -1);
  bank.get(id)->rgba[7] = 255;
  ++bank.get(id)->version;
  EXPECT_EQ(cover.find(list, W, H, &bank), 0);
  // Dropping before command 0 removes nothing, so the small quad added next becomes command 1 with
  // its indices starting at 6. The second drop removes the page's command but leaves the index
  // array in place, which is why 6 stays right.
  drop_commands_before(list, 0);
  add_quad(list, 1, 1, 2, 2);
  drop_commands_before(list, 1);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].first_index, 6u) << "the commands kept still point at their own triangles";
}

}  // namespace
}  // namespace fd::test

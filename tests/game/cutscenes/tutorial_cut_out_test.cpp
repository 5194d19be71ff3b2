// The tutorial's cut-out: four strips that dim the whole panel but a hole around the pointed element,
// at any panel size.
#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/tutorial_cut_out.h"

namespace fd {
namespace {

struct Placement {
  Vec3 amin, amax, pivot, position, size;
  void to(UiRect& r) const {
    r.anchor_min = amin;
    r.anchor_max = amax;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
  }
};

TEST(TutorialCutOut, TheStripsCoverThePanelExactlyOnceOutsideTheHoleAndNeverInsideIt) {
  constexpr float kMargin = 16;
  const struct { const char* what; Placement place; } holes[] = {
      {"fixed size, bottom-left corner", Placement{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {90, -70, 0}, {300, 300, 0}}},
      {"fixed size, centred pivot", Placement{{0.72f, 0.5f, 0}, {0.72f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, -120, 0}, {600, 130, 0}}},
      {"stretched to the right and bottom edges", Placement{{0.45f, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 150, 0}, {0, -150, 0}}},
      {"top-right corner, far pivot", Placement{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-270, 70, 0}, {170, 170, 0}}},
  };
  const RectF panels[] = {{0, 0, 1280, 720}, {0, 0, 1920, 1080}, {0, 0, 1600, 720}};
  for (const auto& h : holes) {
    for (const RectF& panel : panels) {
      SCOPED_TRACE(std::string(h.what) + " in " + std::to_string(int(panel.w)) + "x" + std::to_string(int(panel.h)));
      UiRect hole_rect;
      h.place.to(hole_rect);
      RectF hole = layout_rect(panel, hole_rect);
      // The hole grown by the margin, but not past the panel's edges.
      RectF clear{hole.x - kMargin, hole.y - kMargin, hole.w + 2 * kMargin, hole.h + 2 * kMargin};
      RectF strips[4];
      const auto laid = cut_out_strips(hole_rect, kMargin);
      for (size_t i = 0; i < 4; ++i) {
        UiRect r;
        apply(laid[i], r);
        strips[i] = layout_rect(panel, r);
        EXPECT_GE(strips[i].w, 0) << "strip " << i;
        EXPECT_GE(strips[i].h, 0) << "strip " << i;
      }
      // Sample the panel on a grid offset from every edge used here.
      for (float y = 3.5f; y < panel.h; y += 7) {
        for (float x = 3.5f; x < panel.w; x += 7) {
          int covering = 0;
          for (const RectF& s : strips) covering += s.contains(x, y) ? 1 : 0;
          const bool in_clear = clear.contains(x, y);
          ASSERT_EQ(covering, in_clear ? 0 : 1) << "at " << x << ", " << y;
        }
      }
      EXPECT_TRUE(clear.contains(hole.x + 1, hole.y + 1));
    }
  }
}

}  // namespace
}  // namespace fd

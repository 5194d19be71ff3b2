// Cards on a canvas that keeps its top corners free: where the fit puts them, and what the layout
// then draws and hit-tests.
#include <gtest/gtest.h>

#include "engine/ui/clear_of_corners.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

bool overlaps(const RectF& a, const RectF& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Within half a pixel: the canvas of a 1024 x 768 window is not a whole number of units across.
void expect_near(const RectF& got, const RectF& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.5f) << what;
  EXPECT_NEAR(got.y, want.y, 0.5f) << what;
  EXPECT_NEAR(got.w, want.w, 0.5f) << what;
  EXPECT_NEAR(got.h, want.h, 0.5f) << what;
}

// The screen of a 4:3 window in canvas units, with a 450 x 375 box top-left, 480 x 75 top-right and a
// 50-unit strip along the bottom's middle.
const RectF kScreen{0, 0, 1663, 1247};
const std::vector<RectF> kCorners{{0, 0, 450, 375}, {1663 - 480, 0, 480, 75}, {400, 1247 - 50, 863, 50}};

TEST(ClearOfCorners, TheFitLeavesClearCardsAloneMovesTheLeastAndShrinksOnlyWhenNoMoveFits) {
  struct Case {
    const char* what;
    RectF card;
    CornerFit want;
  } cases[] = {
      {"already clear, below the boxes", {500, 500, 600, 400}, {0, 0, 1}},
      {"into the left box a little: the short move right", {440, 400 - 300, 600, 400}, {26, 0, 1}},
      {"into the left box from below: the short move down", {100, 380, 300, 400}, {0, 11, 1}},
      {"under the right box: moved down", {900, 60, 500, 400}, {0, 31, 1}},
      {"wide, under both: down below the taller box", {300, 50, 1100, 780}, {0, 341, 1}},
      {"onto a strip along the bottom: up off it", {500, 700, 600, 500}, {0, -19, 1}},
  };
  for (const Case& c : cases) {
    CornerFit got = fit_clear_of(c.card, 0.5f, 0.5f, kScreen, kCorners, 16);
    EXPECT_NEAR(got.dx, c.want.dx, 0.01f) << c.what;
    EXPECT_NEAR(got.dy, c.want.dy, 0.01f) << c.what;
    EXPECT_NEAR(got.scale, c.want.scale, 0.001f) << c.what;
  }

  // Too tall to go below the left box and too wide to pass it: a smaller card, centred where it was
  // or moved the least, clear of both boxes and inside the screen's margin.
  const RectF big{210, 225, 1240, 860};
  CornerFit fit = fit_clear_of(big, 0.5f, 0.5f, kScreen, kCorners, 16);
  ASSERT_LT(fit.scale, 1.0f);
  EXPECT_GT(fit.scale, 0.8f) << "shrunk no further than needed";
  const float cx = big.centre_x() + fit.dx, cy = big.centre_y() + fit.dy;
  const RectF placed{cx - big.w * fit.scale / 2, cy - big.h * fit.scale / 2, big.w * fit.scale, big.h * fit.scale};
  for (const RectF& box : kCorners) {
    EXPECT_FALSE(overlaps(placed, {box.x - 16, box.y - 16, box.w + 32, box.h + 32}));
  }
  EXPECT_GE(placed.y, 16 - 0.02f);
  EXPECT_LE(placed.bottom(), kScreen.h - 16 + 0.02f);

  // Nothing fits, even at half size: the card stays as authored.
  CornerFit none = fit_clear_of({0, 0, 1663, 1247}, 0.5f, 0.5f, kScreen, {{0, 0, 1663, 1247}}, 16);
  EXPECT_EQ(none.scale, 1);
  EXPECT_EQ(none.dx, 0);
  EXPECT_EQ(none.dy, 0);
}

// In a 1024 x 768 window: the canvas there is about 1663 x 1247 units, 0.616 pixels a unit.
TEST(ClearOfCorners, TheLayoutDrawsAndHitsTheFittedCardAndItsChildrenAndKeepsOffListedSiblings) {
  UiWorld ui(1024, 768);
  SceneObject& canvas = ui.canvas("Popups");
  auto& corners = canvas.add<ClearOfCorners>();
  corners.top_left = {450, 375, 0};
  corners.top_right = {480, 75, 0};
  SceneObject& dim = ui.box("Dim", canvas, {});
  dim.get<UiRect>()->fill_parent();
  // Centred, 1200 x 700: its left edge at 231 and top at 273 reach into the left box, and it is too
  // wide to pass it on the right.
  SceneObject& card = ui.box("Card", canvas, {});
  UiRect& r = *card.get<UiRect>();
  r.anchor_min = r.anchor_max = r.pivot = {0.5f, 0.5f, 0};
  r.size = {1200, 700, 0};
  Button& ok = ui.button("Ok", card, {400, 600, 200, 80});
  // A strip along the bottom that the card keeps off while it shows.
  SceneObject& strip = ui.box("Strip", canvas, {0, 1247 - 200, 1663, 200});
  strip.set_active(false);
  corners.keep_off.push_back(strip.id());

  const float scale = canvas_scale(1024, 768);
  auto rect_of = [&](const SceneObject& o) { return *ui.ui->screen_rect(o.id()); };
  RectF fitted = rect_of(card);
  EXPECT_NEAR(fitted.w, 1200 * scale, 0.5f) << "moved down, not shrunk: there is room below";
  EXPECT_NEAR(fitted.y, (375 + 16) * scale, 0.5f);
  expect_near(rect_of(dim), {0, 0, 1024, 768}, "a stretched element is left alone");
  // The button moved with its card, and a touch where it is drawn reaches it.
  RectF button = rect_of(ok.object());
  EXPECT_NEAR(button.y, fitted.y + 600 * scale, 0.5f);
  UiHit hit = hit_test(ui.ui->layout(), button.centre_x(), button.centre_y());
  EXPECT_EQ(hit.control, ok.object().id());

  strip.set_active(true);
  RectF between = rect_of(card);
  EXPECT_LT(between.w, fitted.w) << "no room below the box and above the strip for the card as it is";
  EXPECT_LE(between.bottom(), (1247 - 200 - 16) * scale + 0.5f);
  EXPECT_TRUE(between.x >= (450 + 16) * scale - 0.5f || between.y >= (375 + 16) * scale - 0.5f)
      << "clear of the left box";
  expect_near(rect_of(strip), {0, (1247 - 200) * scale, 1024, 200 * scale}, "the strip itself stays put");

  canvas.get<ClearOfCorners>()->set_enabled(false);
  EXPECT_NEAR(rect_of(card).y, (1247 / 2.0f - 350) * scale, 0.5f) << "as authored without the component";
}

}  // namespace
}  // namespace fd::test

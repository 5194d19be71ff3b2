/*
 * Checks how a UiRect becomes a rectangle on the screen, from the single step in layout_rect() up
 * to whole trees read through screen_rect(). An element is placed in its parent's rect by anchors,
 * pivot, position and size, then the object's scale is applied about the pivot. The canvas tests
 * add the factor between canvas units and pixels, which is 1 on the 1920 x 1080 reference, so the
 * other tests can write their expected values as plain pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

void expect_rect(const RectF& got, const RectF& want, const char* what) {
  constexpr float kTol = 1e-3f;
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
  EXPECT_NEAR(got.w, want.w, kTol) << what;
  EXPECT_NEAR(got.h, want.h, kTol) << what;
}

// The anchors mark out a box in the parent, size is added to that box, and the pivot is the point
// of the element that position moves. For the stretched case the box is 400 x 200, so a size of
// (-20, -10) gives 380 x 190; centred on (300, 150), it starts at (110, 55).
TEST(UiLayout, AnchorsPivotPositionAndSizePlaceTheElementInItsParent) {
  const RectF parent{100, 50, 400, 200};
  struct Case {
    const char* what;
    Vec3 anchor_min, anchor_max, pivot, position, size;
    RectF want;
  } cases[] = {
      {"top-left anchor and pivot, offset down and right", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 20, 0}, {30, 40, 0},
       {110, 70, 30, 40}},
      {"centred in the parent", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {}, {100, 50, 0}, {250, 125, 100, 50}},
      {"bottom-right corner, pulled in by the offset", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {-5, -5, 0}, {50, 50, 0},
       {445, 195, 50, 50}},
      {"stretched both ways, a margin of 10 and 5", {0, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}, {}, {-20, -10, 0},
       {110, 55, 380, 190}},
      {"stretched across the top, 60 high", {0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}, {}, {0, 60, 0}, {100, 50, 400, 60}},
      {"stretched over the right half, pivot at the far corner", {0.5f, 0, 0}, {1, 1, 0}, {1, 1, 0}, {}, {}, {300, 50, 200, 200}},
  };
  for (const Case& c : cases) {
    UiRect r;
    r.anchor_min = c.anchor_min;
    r.anchor_max = c.anchor_max;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    expect_rect(layout_rect(parent, r), c.want, c.what);
  }
}

TEST(UiLayout, StretchedChildrenFollowTheirParentWhenItChanges) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& panel = w.element("Panel", canvas, {100, 100, 600, 300});
  SceneObject& inner = w.world->create_object("Inner", panel.id());
  UiRect& r = inner.add<UiRect>();
  r.fill_parent();
  // Once the rect fills its parent, a negative size is an inset: 600 - 40 = 560 wide, with 20 left
  // free on each side.
  r.size = {-40, -40, 0};
  // No rect at all: an object stands for its parent's whole rect.
  SceneObject& plain = w.world->create_object("Plain", panel.id());

  expect_rect(*w.ui->screen_rect(inner.id()), {120, 120, 560, 260}, "before");
  // No frame runs between this change and the next query, so screen_rect() must reflect the new
  // size at once.
  panel.get<UiRect>()->size = {800, 500, 0};
  expect_rect(*w.ui->screen_rect(inner.id()), {120, 120, 760, 460}, "after the panel grew");
  expect_rect(*w.ui->screen_rect(plain.id()), {100, 100, 800, 500}, "an object without a rect");
}

// The scale is the geometric mean of the two ratios. At 1024 x 768 they are about 0.533 and 0.711,
// giving 0.616 and a canvas of roughly 1663 x 1247 units, which multiplied by the scale is the
// screen again.
TEST(UiCanvas, ScaleBlendsTheWidthAndHeightRatiosToTheReference) {
  struct Case {
    int w, h;
    float scale;
  } cases[] = {
      {1920, 1080, 1.0f},
      {1280, 720, 2.0f / 3.0f},
      {3840, 2160, 2.0f},
      {1024, 768, std::sqrt((1024.0f / 1920) * (768.0f / 1080))},  // 4:3
      {2560, 1080, std::sqrt(2560.0f / 1920)},                     // 21:9
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(canvas_scale(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
    RectF r = canvas_rect(c.w, c.h);
    EXPECT_NEAR(r.w * c.scale, float(c.w), 1e-2f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.h * c.scale, float(c.h), 1e-2f) << c.w << "x" << c.h;
  }
}

TEST(UiCanvas, OtherAspectsMoveAnchoredElementsToTheEdgesWithoutStretchingThem) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {1024, 768}, {2560, 1080}};
  for (const Case& c : cases) {
    UiWorld w(c.w, c.h);
    SceneObject& canvas = w.canvas("Canvas");
    SceneObject& corner = w.world->create_object("Corner", canvas.id());
    UiRect& r = corner.add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {1, 0, 0};  // top-right
    r.size = {200, 100, 0};
    SceneObject& full = w.world->create_object("Full", canvas.id());
    full.add<UiRect>().fill_parent();

    float s = canvas_scale(c.w, c.h);
    // One factor serves both sides, so the box stays 2:1. At 1280 x 720 it is 2/3, making the box
    // about 133 x 67 pixels and its left edge about 1147, flush with the right of the screen.
    expect_rect(*w.ui->screen_rect(corner.id()), {float(c.w) - 200 * s, 0, 200 * s, 100 * s}, "top-right box");
    expect_rect(*w.ui->screen_rect(full.id()), {0, 0, float(c.w), float(c.h)}, "stretched over the canvas");
  }
}

TEST(UiLayout, AnObjectsScaleResizesItsSubtreeAboutItsPivot) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& panel = w.element("Panel", canvas, {100, 100, 400, 200});
  UiRect* panel_rect = panel.get<UiRect>();
  ASSERT_NE(panel_rect, nullptr);
  panel_rect->pivot = {0.5f, 0.5f, 0};
  panel_rect->position = {300, 200, 0};  // pivot at the same place as the box's centre
  SceneObject& child = w.element("Child", panel, {0, 0, 100, 100});
  // Halving 400 x 200 about the pivot (300, 200) leaves 200 x 100 starting at (200, 150). The
  // child keeps its place in the panel's top-left corner and halves too.
  panel.set_local_scale({0.5f, 0.5f, 1});

  expect_rect(*w.ui->screen_rect(panel.id()), {200, 150, 200, 100}, "panel shrinks about its centre");
  expect_rect(*w.ui->screen_rect(child.id()), {200, 150, 50, 50}, "child shrinks with it");
}

}  // namespace
}  // namespace fd::test

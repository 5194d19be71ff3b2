/*
 * Checks the colours and the order in which the interface is painted, by asking the draw list for
 * the top-most colour at chosen points. Group alpha is folded into the vertex colours, and the
 * order of the triangles in the list decides what ends up on top.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

TEST(UiCanvasGroup, AlphaMultipliesIntoEveryElementAtAndBelowIt) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& panel = w.box("Panel", canvas, {0, 0, 1000, 1000});
  panel.add<CanvasGroup>().alpha = 0.5f;
  SceneObject& inner = w.box("Inner", panel, {100, 100, 200, 200});
  inner.add<CanvasGroup>().alpha = 0.5f;
  // Drawn at 0.5 x 0.5 x 0.8 = 0.2. The 0.8 belongs to this Image alone, so the text below it gets
  // just the two groups' 0.25.
  inner.get<Image>()->color = {1, 1, 1, 0.8f};
  SceneObject& text = w.element("Text", inner, {0, 0, 200, 200});
  text.add<Label>().text = "Hi";
  w.box("Outside", canvas, {1200, 0, 100, 100});

  UiDrawList list = w.draw();
  EXPECT_FLOAT_EQ(colour_at(list, 50, 50)->a, 0.5f);
  EXPECT_FLOAT_EQ(colour_at(list, 250, 250)->a, 0.2f);
  EXPECT_FLOAT_EQ(colour_at(list, 1250, 50)->a, 1.0f);
  size_t text_vertices = 0;
  for (const DrawnTriangle& t : triangles(list)) {
    // The label's glyphs are drawn with alpha_mask commands, which tells them from the boxes. The
    // counter goes up once per triangle and guards against a loop that checked nothing.
    if (!t.command->alpha_mask) continue;
    EXPECT_FLOAT_EQ(t.a.color.a, 0.25f);
    ++text_vertices;
  }
  EXPECT_GT(text_vertices, 0u);
}

TEST(UiCanvasGroup, AnInvisibleGroupDrawsNothingButStillTakesTouches) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& panel = w.box("Panel", canvas, {0, 0, 500, 500});
  panel.add<CanvasGroup>().alpha = 0;
  w.box("Child", panel, {0, 0, 100, 100});
  EXPECT_TRUE(w.draw().vertices.empty());
  // Hit testing does not look at alpha, so fading a group out does not stop it from blocking
  // touches.
  EXPECT_EQ(name_of(*w.world, w.ui->hit_test(50, 50).target), "Child");
}

TEST(UiPainter, LaterSiblingsAndHigherCanvasesAreDrawnOnTop) {
  UiWorld w;
  auto paint = [](SceneObject& box, Color colour) {
    auto* image = box.get<Image>();
    ASSERT_NE(image, nullptr);
    image->color = colour;
  };
  SceneObject& high = w.canvas("High", 2);  // first in the scene, but sorted above
  paint(w.box("HighBox", high, {400, 0, 100, 100}), {0, 0, 1, 1});
  SceneObject& low = w.canvas("Low", 1);
  paint(w.box("First", low, {0, 0, 300, 100}), {1, 0, 0, 1});
  // Overlaps First from 200 to 300 and HighBox from 400 to 500, so the samples at 250 and 450 test
  // sibling order and canvas order.
  paint(w.box("Second", low, {200, 0, 300, 100}), {0, 1, 0, 1});
  SceneObject& off = w.canvas("Off", 3);
  w.box("OffBox", off, {0, 0, 1920, 1080});
  off.get<Canvas>()->set_enabled(false);

  UiDrawList list = w.draw();
  EXPECT_EQ(colour_at(list, 100, 50), (Color{1, 0, 0, 1}));
  EXPECT_EQ(colour_at(list, 250, 50), (Color{0, 1, 0, 1}));
  EXPECT_EQ(colour_at(list, 450, 50), (Color{0, 0, 1, 1}));
  EXPECT_FALSE(covered(list, 1000, 500)) << "a disabled canvas draws nothing";
}

}  // namespace
}  // namespace fd::test

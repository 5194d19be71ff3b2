// A UiRect's own scale: it resizes the element and its children about its pivot, multiplies with the
// object's scale, and a scaled button takes touches exactly where it is drawn.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

// Takes a std::string because callers join the element's name and the case's. The tolerance is a
// hundredth of a pixel.
void expect_rect(const RectF& got, const RectF& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// Panel: 800 x 400 with its pivot at its centre (900, 500); the button fills its left half.
struct ScaledPanel {
  UiWorld w;
  SceneObject* panel;
  Button* button;
  Receiver* receiver;
  ScaledPanel() {
    SceneObject& canvas = w.canvas("Canvas");
    panel = &w.element("Panel", canvas, {500, 300, 800, 400});
    UiRect* r = panel->get<UiRect>();
    r->pivot = {0.5f, 0.5f, 0};
    // element() puts the pivot at the top-left corner, so moving it to the centre needs a position
    // half the size further on: 500 + 400 and 300 + 200. Changing one without the other would
    // shift the panel.
    r->position = {900, 500, 0};
    button = &w.button("Button", *panel, {0, 0, 400, 400});
    receiver = &w.world->create_object("Receiver").add<Receiver>();
    button->on_click.push_back({receiver->object().id(), "Receiver", "Poke", ""});
  }
  UiRect& rect() {
    UiRect* r = panel->get<UiRect>();
    // A gtest ASSERT needs a function that returns void, so this one throws instead, and gtest
    // reports the exception as a failure of the test.
    if (!r) throw std::logic_error("the panel has lost its rect");
    return *r;
  }
};

TEST(UiRectScale, ResizesTheElementAndItsChildrenAboutThePivotTimesTheObjectsScale) {
  struct Case {
    const char* what;
    Vec3 rect_scale, object_scale;
    RectF panel, button;
  } cases[] = {
      {"at rest", {1, 1, 1}, {1, 1, 1}, {500, 300, 800, 400}, {500, 300, 400, 400}},
      {"half size", {0.5f, 0.5f, 1}, {1, 1, 1}, {700, 400, 400, 200}, {700, 400, 200, 200}},
      {"x and y apart", {0.5f, 2, 1}, {1, 1, 1}, {700, 100, 400, 800}, {700, 100, 200, 800}},
      {"the two scales multiply", {2, 2, 1}, {0.25f, 0.25f, 1}, {700, 400, 400, 200}, {700, 400, 200, 200}},
  };
  for (const Case& c : cases) {
    ScaledPanel s;
    s.rect().scale = c.rect_scale;
    s.panel->set_local_scale(c.object_scale);
    expect_rect(*s.w.ui->screen_rect(s.panel->id()), c.panel, std::string("panel, ") + c.what);
    expect_rect(*s.w.ui->screen_rect(s.button->object().id()), c.button, std::string("button, ") + c.what);
  }
}

// Drawing and hit testing are held to the same expected answer at each point. The panel has no
// Image, so its empty half neither draws nor takes touches.
TEST(UiRectScale, AScaledButtonIsTouchedWhereItIsDrawnAndNotOutside) {
  ScaledPanel s;
  s.rect().scale = {0.5f, 0.5f, 1};  // the button is drawn over 700..900 x 400..600
  UiDrawList drawn = s.w.draw();
  struct Point {
    const char* what;
    float x, y;
    bool on_button;
  } points[] = {
      {"its drawn centre", 800, 500, true},
      {"just inside its drawn top-left", 701, 401, true},
      {"just inside its drawn bottom-right", 899, 599, true},
      {"where its top-left would be unscaled", 510, 310, false},
      {"left of it, inside its unscaled rect", 650, 500, false},
      {"below it, inside its unscaled rect", 800, 650, false},
      {"right of it, over the panel's empty half", 950, 500, false},
  };
  for (const Point& p : points) {
    EXPECT_EQ(s.w.ui->hit_test(p.x, p.y).control == s.button->object().id(), p.on_button) << p.what;
    EXPECT_EQ(covered(drawn, p.x, p.y), p.on_button) << p.what << " (drawn)";
  }

  // Inside the button's unscaled rect, which runs from 500 to 900, but left of the drawn edge at
  // 700.
  s.w.tap(650, 500);
  EXPECT_TRUE(s.receiver->calls.empty()) << "a tap beside the drawn button";
  s.w.tap(800, 500);
  EXPECT_EQ(s.receiver->calls, std::vector<std::string>{"Poke"});

  // The tap point comes from the scaled rect: the middle of 700..900 and 400..600.
  UiTapPoint tap = s.w.ui->tap_point(s.button->object().id());
  ASSERT_TRUE(tap.status) << tap.status.message();
  EXPECT_NEAR(tap.x, 800, 0.01f);
  EXPECT_NEAR(tap.y, 500, 0.01f);
}

}  // namespace
}  // namespace fd::test

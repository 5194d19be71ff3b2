/*
 * Checks which element a touch reaches and which control acts on it, and how long the interface
 * keeps a touch. A hit has two answers: the target is the top-most element that takes the touch,
 * and the control is what responds, which may be an ancestor of the target or nothing at all. The
 * first test asks hit_test() directly, the second feeds touches through the input state and runs
 * frames, and the third goes from an element to a tap point and taps it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

// Two buttons on one canvas, Front drawn over the middle of Back, and a second canvas above them
// whose Top button covers everything but starts disabled.
struct Scene {
  // Owns the world that the pointers below lead into, so they are valid only as long as this
  // member and the objects themselves.
  UiWorld w;
  SceneObject* canvas;
  SceneObject* top_canvas;
  Button* back;
  Button* front;
  Button* top;
  Scene() {
    canvas = &w.canvas("Canvas");
    back = &w.button("Back", *canvas, {0, 0, 400, 400});
    front = &w.button("Front", *canvas, {100, 100, 200, 200});
    top_canvas = &w.canvas("TopCanvas", 1);
    top = &w.button("Top", *top_canvas, {0, 0, 1920, 1080});
    // With this canvas on, Top would take each touch on the screen; cases that need it switch it
    // on themselves.
    top_canvas->get<Canvas>()->set_enabled(false);
  }
  SceneObject& obj(Button* b) { return b->object(); }
};

TEST(UiHitTest, TouchesReachTheTopMostInteractableElementUnderThem) {
  // The setup changes a fresh Scene before the one hit test at (x, y). Target and control are
  // separate because an element can block a touch without anything acting on it.
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
    float x, y;
    const char* target;   // what takes the touch
    const char* control;  // what acts on it
  } cases[] = {
      {"a later sibling covers an earlier one", [](Scene&) {}, 150, 150, "Front", "Front"},
      {"beside the front element the one below takes it", [](Scene&) {}, 50, 50, "Back", "Back"},
      {"nothing is under the point", [](Scene&) {}, 1000, 1000, "", ""},
      {"an inactive object takes nothing", [](Scene& s) { s.obj(s.front).set_active(false); }, 150, 150, "Back", "Back"},
      {"an object under an inactive parent takes nothing",
       [](Scene& s) {
         SceneObject& holder = s.w.element("Holder", *s.canvas, {0, 0, 1920, 1080});
         // The holder starts at the canvas's top-left corner, so Front's offset of (100, 100)
         // means the same place under it and (150, 150) would still hit Front if the holder were
         // active.
         s.obj(s.front).set_parent(holder.id(), false);
         holder.set_active(false);
       },
       150, 150, "Back", "Back"},
      {"a non-interactable group still covers but nothing acts",
       [](Scene& s) { s.obj(s.front).add<CanvasGroup>().interactable = false; }, 150, 150, "Front", ""},
      {"a non-interactable group on an ancestor reaches its whole subtree",
       [](Scene& s) { s.canvas->add<CanvasGroup>().interactable = false; }, 50, 50, "Back", ""},
      {"a group that does not block lets touches through to what is under it",
       [](Scene& s) { s.obj(s.front).add<CanvasGroup>().blocks_raycasts = false; }, 150, 150, "Back", "Back"},
      {"a disabled group has no effect", [](Scene& s) {
         auto& g = s.obj(s.front).add<CanvasGroup>();
         // Set to let touches through before the group is disabled, so a hit on Front shows that
         // the setting is ignored.
         g.blocks_raycasts = false;
         g.set_enabled(false);
       },
       150, 150, "Front", "Front"},
      {"a non-interactable button covers the one below", [](Scene& s) { s.front->interactable = false; }, 150, 150,
       "Front", ""},
      {"a picture that is not a touch target lets touches through",
       [](Scene& s) {
         auto* picture = s.obj(s.front).get<Image>();
         // On failure this leaves just the lambda, which is allowed because it returns void; the
         // hit test of the case still runs afterwards.
         ASSERT_NE(picture, nullptr);
         picture->raycast_target = false;
       },
       150, 150, "Back", "Back"},
      {"a disabled button component passes the touch to the control above it",
       [](Scene& s) {
         // Back sits at the canvas origin, so Front keeps its place. Its Image still takes the
         // touch, and the search for an enabled control goes on to the parent.
         s.obj(s.front).set_parent(s.obj(s.back).id(), false);
         s.front->set_enabled(false);
       },
       150, 150, "Front", "Back"},
      {"a text child of a button takes the touch for the button",
       [](Scene& s) {
         // Covers 150 to 250 on both axes, as its offset adds to Front's, so the point (200, 200)
         // falls on the text.
         SceneObject& text = s.w.element("Text", s.obj(s.front), {50, 50, 100, 100});
         text.add<Label>().text = "OK";
       },
       200, 200, "Text", "Front"},
      {"an enabled canvas with a higher sort order is on top", [](Scene& s) { s.top_canvas->get<Canvas>()->set_enabled(true); },
       150, 150, "Top", "Top"},
      {"a disabled canvas takes nothing", [](Scene&) {}, 1000, 1000, "", ""},
      {"sort order, not scene order, decides between canvases",
       [](Scene& s) {
         auto* top = s.top_canvas->get<Canvas>();
         ASSERT_NE(top, nullptr);
         top->set_enabled(true);
         // Below the default order of 0 of the other canvas, although this one was created later.
         top->sort_order = -1;
       },
       150, 150, "Front", "Front"},
  };
  for (const Case& c : cases) {
    Scene s;
    c.setup(s);
    UiHit hit = s.w.ui->hit_test(c.x, c.y);
    EXPECT_EQ(name_of(*s.w.world, hit.target), c.target) << c.what;
    EXPECT_EQ(name_of(*s.w.world, hit.control), c.control) << c.what;
  }
}

TEST(UiHitTest, ATouchThatBeganOverTheInterfaceIsTakenUntilItEnds) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  w.box("Panel", canvas, {0, 0, 500, 500});  // a picture without a control still takes touches
  InputState& input = w.world->input();

  // Asked before the interface has seen this frame's touches, as the on-screen controls may.
  std::vector<bool> seen;
  // Runs in the slot just before the interface's own system, so touch_taken_by_ui() has to give
  // the right answer for touches that went down in this very frame.
  w.early->on_update = [&](World&) { seen = {w.ui->touch_taken_by_ui(1), w.ui->touch_taken_by_ui(2)}; };
  input.touch_down(1, 100, 100);
  input.touch_down(2, 1000, 100);
  w.frame();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  w.early->on_update = nullptr;

  input.touch_move(1, 1000, 800);  // dragging off the panel keeps it the interface's
  input.touch_move(2, 100, 100);   // and one that began outside does not become the interface's
  w.frame();
  EXPECT_TRUE(w.ui->touch_taken_by_ui(1));
  EXPECT_FALSE(w.ui->touch_taken_by_ui(2));

  input.touch_up(1, 1000, 800);
  w.frame();
  // The claim lasts through the frame that handles the release, so code running later in that
  // frame cannot mistake the ending touch for a free one; the next frame drops it.
  EXPECT_TRUE(w.ui->touch_taken_by_ui(1)) << "still the interface's in the frame it ends";
  w.frame();
  EXPECT_FALSE(w.ui->touch_taken_by_ui(1));
}

TEST(UiHitTest, TapPointIsTheCentreOfAnElementThatSomethingInteractableTakes) {
  Scene s;
  SceneObject& receiver = s.w.world->create_object("Receiver");
  const Receiver& poked = receiver.add<Receiver>();
  s.front->on_click.push_back({receiver.id(), "Receiver", "Poke", ""});

  UiTapPoint tap = s.w.ui->tap_point(s.obj(s.front).id());
  ASSERT_TRUE(tap.status.is_ok()) << tap.status.message();
  EXPECT_FLOAT_EQ(tap.x, 200);
  EXPECT_FLOAT_EQ(tap.y, 200);
  EXPECT_EQ(tap.control, s.obj(s.front).id());
  // What the console does with it: a press and a release there, over the next frames.
  s.w.tap(tap.x, tap.y, 7);
  EXPECT_EQ(poked.calls, std::vector<std::string>{"Poke"});

  // Top is now above Front and cannot be pressed, but it still covers, so the tap point fails and
  // the message names what is in the way.
  s.top_canvas->get<Canvas>()->set_enabled(true);
  s.top->interactable = false;
  UiTapPoint covered = s.w.ui->tap_point(s.obj(s.front).id());
  EXPECT_FALSE(covered.status.is_ok());
  EXPECT_NE(covered.status.message().find("/TopCanvas/Top takes the touch there"), std::string::npos)
      << covered.status.message();

  // Top still covers the screen here, so this also shows that an inactive element is reported as
  // off screen rather than as covered.
  s.obj(s.back).set_active(false);
  UiTapPoint hidden = s.w.ui->tap_point(s.obj(s.back).id());
  EXPECT_FALSE(hidden.status.is_ok());
  EXPECT_NE(hidden.status.message().find("/Canvas/Back is not on screen"), std::string::npos) << hidden.status.message();
}

}  // namespace
}  // namespace fd::test

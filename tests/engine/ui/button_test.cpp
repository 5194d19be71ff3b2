/*
 * Taps a Button through simulated touches and checks two results: the calls its on_click bindings
 * make on a Receiver, and the colour drawn for it. A binding names its target by object id, class
 * name, operation name and argument text, so a wrong one can only be found at run time, and one
 * test checks how it is reported. Scene builds the shared setup of canvas, button and target, and
 * a fresh one is made wherever earlier touches or calls could leak in.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

struct Scene {
  UiWorld w;
  SceneObject* canvas;
  Button* button;
  SceneObject* target;
  Receiver* receiver;
  Scene() {
    canvas = &w.canvas("Canvas");
    target = &w.world->create_object("Target");
    receiver = &target->add<Receiver>();
    // Covers x 100 to 300 and y 100 to 200, so the tests use (150, 150) as a point on the button
    // and (500, 500) as one off it.
    button = &w.button("Button", *canvas, {100, 100, 200, 100});
    button->on_click.push_back({target->id(), "Receiver", "Poke", ""});
  }
};

TEST(UiButton, ClicksOnlyWhenTheTouchThatPressedItIsReleasedOverIt) {
  struct Step {
    enum Kind { Down, Move, Up } kind;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    size_t clicks;
  } cases[] = {
      {"pressed and released inside", {{Step::Down, 150, 150}, {Step::Up, 160, 140}}, 1},
      {"released outside", {{Step::Down, 150, 150}, {Step::Move, 500, 500}, {Step::Up, 500, 500}}, 0},
      {"pressed outside, released inside", {{Step::Down, 500, 500}, {Step::Move, 150, 150}, {Step::Up, 150, 150}}, 0},
      {"dragged out and back in before release",
       {{Step::Down, 150, 150}, {Step::Move, 500, 500}, {Step::Move, 150, 150}, {Step::Up, 150, 150}}, 1},
  };
  for (const Case& c : cases) {
    Scene s;
    for (const Step& st : c.steps) {
      if (st.kind == Step::Down) s.w.press(st.x, st.y);
      if (st.kind == Step::Move) s.w.move(st.x, st.y);
      if (st.kind == Step::Up) {
        // A click on press would already show here; the final count alone couldn't tell it from
        // one on release.
        EXPECT_TRUE(s.receiver->calls.empty()) << c.what << ": nothing before the release";
        s.w.release(st.x, st.y);
      }
    }
    s.w.frame();
    EXPECT_EQ(s.receiver->calls.size(), c.clicks) << c.what;
  }
}

TEST(UiButton, APressAndReleaseBetweenTwoFramesStillClicksOnce) {
  Scene s;
  // Both touches reach the input before any frame runs, so the first frame meets a finished tap.
  // The two after it must not repeat the click.
  s.w.world->input().touch_down(0, 150, 150);
  s.w.world->input().touch_up(0, 150, 150);
  for (int i = 0; i < 3; ++i) s.w.frame();
  EXPECT_EQ(s.receiver->calls.size(), 1u);
}

TEST(UiButton, DoesNotClickWhenItIsNotInteractableAtRelease) {
  Scene s;
  s.w.press(150, 150);
  // Switched off between press and release: the state at the release decides.
  s.button->interactable = false;
  s.w.release(150, 150);
  EXPECT_TRUE(s.receiver->calls.empty());

  s.button->interactable = true;
  // The button's own flag is on again, so only the group can stop this tap.
  s.button->object().add<CanvasGroup>().interactable = false;
  s.w.tap(150, 150);
  EXPECT_TRUE(s.receiver->calls.empty());
}

TEST(UiButton, BindingsCallOperationsWithTheirArgumentsInOrderEvenOnInactiveOrDisabledTargets) {
  Scene s;
  SceneObject& hidden = s.w.world->create_object("Hidden");
  Receiver& off = hidden.add<Receiver>();
  hidden.set_active(false);
  s.receiver->set_enabled(false);
  s.button->on_click = {
      {s.target->id(), "Receiver", "Count", "-3"},   {s.target->id(), "Receiver", "Level", "0.25"},
      {s.target->id(), "Receiver", "Flag", "true"},  {hidden.id(), "Receiver", "Say", "hello there"},
      {hidden.id(), "Receiver", "Flag", "false"},    {s.target->id(), "Receiver", "Poke", ""},
  };
  s.w.tap(150, 150);
  // Each Receiver keeps its own list, so the order is checked within each target but not between
  // them.
  EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"Count -3", "Level 0.250000", "Flag true", "Poke"}));
  EXPECT_EQ(off.calls, (std::vector<std::string>{"Say hello there", "Flag false"}));
}

TEST(UiButton, BadBindingsAreReportedOnceWithTheirPlaceAndNeverCalled) {
  struct Case {
    const char* what;
    std::string type, op, arg;
    // Where the first binding points: the object with the Receiver, no object, or an object that
    // lacks one.
    enum { Target, Null, Bare } to;
    std::string reason;
  } cases[] = {
      {"unknown class", "Nobody", "Poke", "", Case::Target, "no component class \"Nobody\""},
      {"unknown operation", "Receiver", "Kick", "", Case::Target, "Receiver has no operation \"Kick\""},
      {"not an int", "Receiver", "Count", "3.5", Case::Target, "Receiver.Count takes an int, and \"3.5\" is not one"},
      {"not a float", "Receiver", "Level", "half", Case::Target, "Receiver.Level takes a float, and \"half\" is not one"},
      {"a float without its argument", "Receiver", "Level", "", Case::Target, "Receiver.Level takes a float"},
      {"not a bool", "Receiver", "Flag", "yes", Case::Target, "Receiver.Flag takes true or false"},
      {"an argument where none is taken", "Receiver", "Poke", "1", Case::Target, "Receiver.Poke takes no argument"},
      {"an operation of two arguments", "Receiver", "Move", "1", Case::Target,
       "Receiver.Move takes 2 arguments, and a button passes one at most"},
      {"no target", "Receiver", "Poke", "", Case::Null, "no target object for Receiver.Poke"},
      {"a target without that component", "Receiver", "Poke", "", Case::Bare, "/Bare has no Receiver"},
  };
  for (const Case& c : cases) {
    UiWorld w;
    SceneObject& canvas = w.canvas("Canvas");
    SceneObject& target = w.world->create_object("Target");
    Receiver& r = target.add<Receiver>();
    SceneObject& bare = w.world->create_object("Bare");
    SceneObject& b = w.box("Button", canvas, {0, 0, 100, 100});
    b.set_active(false);  // created on activation, with its bindings in place
    Button& button = b.add<Button>();
    ObjectId to = c.to == Case::Target ? target.id() : c.to == Case::Bare ? bare.id() : ObjectId{};
    // The bad binding comes first and a good one second, which is why the message names onClick[0]
    // and why a stop at the first fault would lose the Poke.
    button.on_click = {{to, c.type, c.op, c.arg},
                       {target.id(), "Receiver", "Poke", ""}};
    Problems& problems = w.world->problems();
    problems.set_sink({});
    b.set_active(true);
    w.tap(50, 50);
    b.set_active(false);
    b.set_active(true);  // created again: the same bad binding is not said again
    w.tap(50, 50);
    ASSERT_EQ(problems.lines().size(), 1u) << c.what << ": reported once";
    // find() returning 0 means that the line starts with this text, so reason may leave out the
    // rest of the message.
    EXPECT_EQ(problems.lines()[0].find("/Canvas/Button: Button: button binding: onClick[0]: " + c.reason), 0u)
        << c.what << ": " << problems.lines()[0];
    // Two taps give two Pokes. If the binding with the unwanted argument ran too, there would be
    // four.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Poke", "Poke"})) << c.what << ": the good binding still runs";
  }
}

TEST(UiButton, TintShowsNormalPressedAndDisabledStates) {
  Scene s;
  Image& image = *s.button->object().get<Image>();
  image.color = {1, 0.5f, 0.5f, 1};
  s.button->normal_color = {1, 1, 1, 1};
  s.button->pressed_color = {0.5f, 0.5f, 0.5f, 1};
  s.button->disabled_color = {1, 1, 1, 0.25f};
  auto colour = [&] { return colour_at(s.w.draw(), 150, 150); };

  EXPECT_EQ(colour(), (Color{1, 0.5f, 0.5f, 1}));
  s.w.press(150, 150);
  // The tint multiplies the image colour channel by channel: 1 x 0.5 is 0.5, and 0.5 x 0.5 is
  // 0.25.
  EXPECT_EQ(colour(), (Color{0.5f, 0.25f, 0.25f, 1}));
  s.w.move(600, 600);
  EXPECT_EQ(colour(), (Color{1, 0.5f, 0.5f, 1})) << "not pressed-looking while the touch is off it";
  s.w.release(600, 600);
  s.button->interactable = false;
  EXPECT_EQ(colour(), (Color{1, 0.5f, 0.5f, 0.25f}));
  s.button->interactable = true;
  s.canvas->add<CanvasGroup>().interactable = false;
  EXPECT_EQ(colour(), (Color{1, 0.5f, 0.5f, 0.25f})) << "a non-interactable group disables it too";
}

}  // namespace
}  // namespace fd::test

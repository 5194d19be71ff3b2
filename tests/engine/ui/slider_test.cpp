/*
 * Drives sliders with simulated touches and checks the value, the calls made through the bindings
 * and the rects of the fill and handle. A touch position is turned into a fraction of the track
 * and clamped to 0..1, and the parts are then placed from that value. Receiver records the calls
 * as text, so their order and arguments can be compared in one go.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

// A track from x = 100 to 500, a fill inside it and a handle on it.
struct Scene {
  UiWorld w;
  Slider* slider;
  UiRect* fill;
  UiRect* handle;
  Receiver* receiver;
  Scene() {
    SceneObject& canvas = w.canvas("Canvas");
    SceneObject& track = w.box("Track", canvas, {100, 100, 400, 40});
    slider = &track.add<Slider>();
    SceneObject& f = w.world->create_object("Fill", track.id());
    fill = &f.add<UiRect>();
    fill->fill_parent();
    f.add<Image>().raycast_target = false;
    SceneObject& h = w.box("Handle", track, {0, 0, 20, 40});
    handle = h.get<UiRect>();
    // With the pivot at half its width, the handle is centred on the value's position instead of
    // starting there.
    handle->pivot = {0.5f, 0, 0};
    slider->fill = f.id();
    slider->handle = h.id();
    SceneObject& target = w.world->create_object("Target");
    receiver = &target.add<Receiver>();
    // The argument is left blank, and the recorded calls show the slider's value passed in its
    // place; "done" below is passed as written.
    slider->on_change = {{target.id(), "Receiver", "Level", ""}};
    slider->on_release = {{target.id(), "Receiver", "Level", ""}, {target.id(), "Receiver", "Say", "done"}};
  }
};

TEST(UiSlider, DraggingSetsTheValueFromTheTouchAndReleaseCallsItsBindings) {
  Scene s;
  s.w.press(200, 120);
  // The track is 400 wide from x = 100, so (200 - 100) / 400 = 0.25.
  EXPECT_FLOAT_EQ(s.slider->value, 0.25f);
  s.w.move(400, 300);  // off the track vertically: still dragging
  EXPECT_FLOAT_EQ(s.slider->value, 0.75f);
  s.w.move(900, 120);
  // x = 900 would be 2.0 and is clamped.
  EXPECT_FLOAT_EQ(s.slider->value, 1.0f);
  s.w.move(300, 120);
  EXPECT_EQ(s.receiver->calls.size(), 4u) << "a change call per move";
  s.w.release(300, 120);
  EXPECT_FLOAT_EQ(s.slider->value, 0.5f);
  // The release did not change the value, so it adds no change call. The last two entries come
  // from on_release, in the order of its bindings.
  EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"Level 0.250000", "Level 0.750000", "Level 1.000000",
                                                         "Level 0.500000", "Level 0.500000", "Say done"}));
}

TEST(UiSlider, FillAndHandleFollowTheValue) {
  Scene s;
  s.slider->value = 0.3f;
  // Read without running a frame after the assignment: 0.3 * 400 = 120 is the fill's width, and
  // 100 + 120 the handle's centre.
  RectF fill = *s.w.ui->screen_rect(s.fill->object().id());
  RectF handle = *s.w.ui->screen_rect(s.handle->object().id());
  EXPECT_FLOAT_EQ(fill.x, 100);
  EXPECT_FLOAT_EQ(fill.w, 120);
  EXPECT_FLOAT_EQ(handle.centre_x(), 220);
}

TEST(UiSlider, ANonInteractableSliderIgnoresDragging) {
  Scene s;
  s.slider->value = 0.5f;
  s.slider->interactable = false;
  // These touches would set 0.125 and 0.875 if the slider acted on them.
  s.w.press(150, 120);
  s.w.move(450, 120);
  s.w.release(450, 120);
  EXPECT_FLOAT_EQ(s.slider->value, 0.5f);
  EXPECT_TRUE(s.receiver->calls.empty());
}

TEST(UiSlider, AVerticalSliderRunsFromItsBottomEdgeUpAndMovesItsHandleAlong) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& track = w.box("Track", canvas, {100, 100, 40, 400});  // y from 100 (top) to 500
  Slider& slider = track.add<Slider>();
  slider.vertical = true;
  SceneObject& h = w.box("Handle", track, {0, 0, 40, 20});
  h.get<UiRect>()->pivot = {0, 0.5f, 0};
  slider.handle = h.id();
  w.press(120, 400);
  // Measured up from the bottom edge, against the direction of screen y: (500 - 400) / 400 = 0.25.
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  w.move(900, 200);  // off the track sideways: still dragging
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
  EXPECT_FLOAT_EQ(w.ui->screen_rect(h.id())->centre_y(), 200);
  // The release position counts as well: y = 50 lies above the track's top and clamps to 1.
  w.release(120, 50);
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
}

}  // namespace
}  // namespace fd::test

// Edges of buttons, keys and touches: what was written between frames shows from the next frame on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/input_state.h"

namespace fd {
namespace {

// Writes wait for begin_frame, so each step here is write, begin_frame, read. An edge lasts a
// single frame: the next begin_frame without a new write drops went_down but leaves the button
// held.
TEST(InputState, AButtonHasAPressedEdgeOneFrameThenIsHeldThenHasAReleasedEdge) {
  InputState in;
  in.set_button("Jump", true);
  EXPECT_FALSE(in.button("Jump"));  // not before the next frame
  in.begin_frame();
  EXPECT_TRUE(in.button_went_down("Jump"));
  EXPECT_TRUE(in.button("Jump"));
  in.begin_frame();
  EXPECT_FALSE(in.button_went_down("Jump"));
  EXPECT_TRUE(in.button("Jump"));
  in.set_button("Jump", false);
  in.begin_frame();
  EXPECT_TRUE(in.button_went_up("Jump"));
  EXPECT_FALSE(in.button("Jump"));
  in.begin_frame();
  EXPECT_FALSE(in.button_went_up("Jump"));
  EXPECT_FALSE(in.key("Jump"));  // keys and buttons are separate names
}

TEST(InputState, AxesHoldTheirValueFromTheNextFrameOn) {
  InputState in;
  in.set_axis("Horizontal", -0.5f);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), -0.5f);
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), -0.5f);
  EXPECT_EQ(in.axis("Unknown"), 0.0f);
}

TEST(InputState, AxisValuesAreClampedAsTheyAreWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float written, read;
  } cases[] = {{1e38f, InputState::kMaxAxis}, {-inf, -InputState::kMaxAxis}, {nan, 0.0f}, {-999.5f, -999.5f}};
  for (const auto& c : cases) {
    InputState in;
    InputSourceId stick = in.add_source();
    in.set_axis("Mouse X", c.written);
    in.set_axis(InputState::kDevices, "Mouse Y", c.written);
    in.set_axis(stick, "Horizontal", 0.25f);
    // Two sources now write one axis and the larger magnitude is read: -999.5 beats 0.25, while
    // NaN, taken as 0, loses to it. Comparisons with a raw NaN are false, so its result could
    // depend on the order of the sources.
    in.set_axis(InputState::kDevices, "Horizontal", c.written);
    in.begin_frame();
    EXPECT_EQ(in.axis("Mouse X"), c.read) << c.written;
    EXPECT_EQ(in.axis("Mouse Y"), c.read) << c.written;
    // A NaN beside another source's value must not hide it.
    EXPECT_EQ(in.axis("Horizontal"), std::isnan(c.written) ? 0.25f : c.read) << c.written;
  }
}

// Both calls come before the first begin_frame, yet Began and Ended get a frame each; otherwise
// code that looks once per frame could miss the tap. The ended touch stays listed for that one
// frame.
TEST(InputState, ATapBetweenTwoFramesArrivesAsAPressThenARelease) {
  InputState in;
  in.touch_down(3, 100, 200);
  in.touch_up(3, 100, 200);
  in.begin_frame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Began);
  in.begin_frame();
  ASSERT_NE(in.touch(3), nullptr);
  EXPECT_EQ(in.touch(3)->phase, Touch::Phase::Ended);
  in.begin_frame();
  EXPECT_TRUE(in.touches().empty());
}

TEST(InputState, ADragReportsItsMovementPerFrame) {
  InputState in;
  in.touch_down(0, 10, 10);
  in.begin_frame();
  // The touch was taken in at 10, 10, so the next frame reports 25 - 10 = 15 and 5 - 10 = -5.
  in.touch_move(0, 25, 5);
  in.begin_frame();
  ASSERT_NE(in.touch(0), nullptr);
  EXPECT_EQ(in.touch(0)->phase, Touch::Phase::Moved);
  EXPECT_EQ(in.touch(0)->dx, 15);
  EXPECT_EQ(in.touch(0)->dy, -5);
  in.begin_frame();
  EXPECT_EQ(in.touch(0)->phase, Touch::Phase::Stationary);
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

// The button is down while at least one source holds it, so the release edge comes only when the
// last one lets go, here through release_source instead of a written false.
TEST(InputState, SourcesHoldAButtonTogetherAndOneLettingGoDoesNotReleaseIt) {
  InputState in;
  const InputSourceId joystick = in.add_source();
  in.set_button(InputState::kDevices, "Jump", true);
  in.set_button(joystick, "Jump", true);
  in.begin_frame();
  EXPECT_TRUE(in.button_went_down("Jump"));
  in.set_button(InputState::kDevices, "Jump", false);
  in.begin_frame();
  EXPECT_TRUE(in.button("Jump"));
  EXPECT_FALSE(in.button_went_up("Jump"));
  in.release_source(joystick);
  in.begin_frame();
  EXPECT_TRUE(in.button_went_up("Jump"));
}

TEST(InputState, AnAxisReadsTheLargestMagnitudeAmongItsSources) {
  InputState in;
  const InputSourceId joystick = in.add_source();
  EXPECT_NE(joystick, InputState::kConsole);
  EXPECT_NE(joystick, InputState::kDevices);
  in.set_axis(InputState::kDevices, "Horizontal", 0.3f);
  in.set_axis(joystick, "Horizontal", -0.8f);
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), -0.8f);
  in.set_axis(joystick, "Horizontal", 0.0f);  // the joystick let go: the keys' value shows again
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.3f);
  in.set_axis("Horizontal", 1.0f);  // the console is a source of its own
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  // Releasing the source drops its 1.0, so the devices' 0.3, written once at the start, is the
  // largest again.
  in.release_source(InputState::kConsole);
  in.begin_frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.3f);
}

// Taking only the last written state would show T as never pressed, so the release is held back to
// the second frame.
TEST(InputState, AKeyPressedAndReleasedBetweenFramesIsAPressThenARelease) {
  InputState in;
  in.set_key("T", true);
  in.set_key("T", false);
  in.begin_frame();
  EXPECT_TRUE(in.key_went_down("T"));
  EXPECT_TRUE(in.key("T"));
  in.begin_frame();
  EXPECT_TRUE(in.key_went_up("T"));
  in.begin_frame();
  EXPECT_FALSE(in.key("T"));
  EXPECT_FALSE(in.key_went_up("T"));
}

}  // namespace
}  // namespace fd

// Edges of buttons, keys and touches: what was written between frames shows from the next frame on.
#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace fd {
namespace {

// Checks on which frame InputState shows what was written to it. Each test writes, calls
// begin_frame and reads: a button's edges last one frame, while a held button or an axis keeps its
// value until written again. A touch passes through its phases one frame at a time and is dropped
// the frame after it ended.
TEST(InputState, AButtonHasAPressedEdgeOneFrameThenIsHeldThenHasAReleasedEdge) {
  InputState in;
  in.set_button("Jump", true);
  EXPECT_FALSE(in.button("Jump"));  // not before the next frame
  in.begin_frame();
  EXPECT_TRUE(in.button_down("Jump"));
  EXPECT_TRUE(in.button("Jump"));
  in.begin_frame();
  EXPECT_FALSE(in.button_down("Jump"));
  EXPECT_TRUE(in.button("Jump"));
  in.set_button("Jump", false);
  in.begin_frame();
  EXPECT_TRUE(in.button_up("Jump"));
  EXPECT_FALSE(in.button("Jump"));
  in.begin_frame();
  EXPECT_FALSE(in.button_up("Jump"));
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
  // A name that was never written reads as 0.
  EXPECT_EQ(in.axis("Unknown"), 0.0f);
}

// Both writes land before one frame, yet a frame shows one phase per touch, so the release waits
// for the second frame and the press is not lost.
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

// Movement is the difference from the last frame's place: 25 - 10 = 15 and 5 - 10 = -5.
TEST(InputState, ADragReportsItsMovementPerFrame) {
  InputState in;
  in.touch_down(0, 10, 10);
  in.begin_frame();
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

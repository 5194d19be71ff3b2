#include "app/frame_limiter.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

TEST(FrameLimiter, WaitsOutEachPeriodWithoutCatchingUpAfterASlowFrame) {
  FrameLimiter l(50, false);  // 20 ms a frame
  ASSERT_TRUE(l.active());
  EXPECT_EQ(l.wait(10.0), 0);          // the first frame sets the beat
  EXPECT_NEAR(l.wait(10.005), 0.015, 1e-9);  // done 5 ms in: waits to 20 ms
  EXPECT_NEAR(l.wait(10.030), 0.010, 1e-9);  // the next deadline is 40 ms, not 20 ms after this one
  EXPECT_NEAR(l.wait(10.055), 0.005, 1e-9);  // late for 40 ms but within a period: 60 ms
  // A frame a whole period late starts the beat again from now: no run of unpaced frames after it.
  EXPECT_EQ(l.wait(10.200), 0);
  EXPECT_NEAR(l.wait(10.201), 0.019, 1e-9);
}

TEST(FrameLimiter, StaysOffWithoutARateAndWhileVsyncHoldsFramesBack) {
  FrameLimiter none(0, false);
  EXPECT_FALSE(none.active());
  EXPECT_EQ(none.wait(1.0), 0);
  EXPECT_EQ(none.wait(1.001), 0);

  FrameLimiter held(60, true);
  double t = 0;
  for (int i = 0; i < 100; ++i, t += 1.0 / 60) EXPECT_EQ(held.wait(t), 0);
  EXPECT_FALSE(held.active());
}

TEST(FrameLimiter, TakesOverWhenVsyncWasAcceptedButFramesComeFasterThanTheDisplay) {
  FrameLimiter l(60, true);
  double t = 0;
  for (int i = 0; i <= 30; ++i, t += 0.002) EXPECT_EQ(l.wait(t), 0);  // 500 frames a second
  EXPECT_TRUE(l.active());
  EXPECT_NEAR(l.wait(t), 1.0 / 60 - 0.002, 1e-9);
}

}  // namespace
}  // namespace fd

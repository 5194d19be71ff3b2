// Sampling clips: keys, looping round from the last key to the first, holding at the ends, easing.
#include <gtest/gtest.h>

#include "engine/anim/internal/clip_file.h"

namespace fd {
namespace {

// One track: the arm pitches 0 degrees at 0.5 s and 40 degrees at 1.5 s of a 2 s clip, and rises
// 0.2 m over the same keys.
Clip arm_clip(bool loop, const char* easing) {
  // The keys leave half a second free at both ends of the clip, so holding and looping give
  // different poses there.
  std::string text = std::string(R"({"duration": 2, "loop": )") + (loop ? "true" : "false") + R"(, "easing": ")" +
                     easing + R"(", "tracks": {"arm": {"rotation": [[0.5, 0, 0, 0], [1.5, 40, 0, 0]],
                                                      "position": [[0.5, 0, 0, 0], [1.5, 0, 0.2, 0]]}}})";
  Clip clip;
  Status st = parse_clip(text, "arm.json", "arm", clip);
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and compiles only
  // in a function returning void.
  EXPECT_TRUE(st) << st.message();
  return clip;
}

struct SampleCase {
  const char* name;
  bool loop;
  const char* easing;
  float time;  // play time, before wrapping or clamping
  float pitch;
  float rise;
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class AnimClipSampling : public ::testing::TestWithParam<SampleCase> {};

// local_time first wraps or clamps the play time into the clip, then sample blends the keys around
// it. Both need `loop`: the second uses it to join the last key to the first.
TEST_P(AnimClipSampling, GivesThePoseBetweenTheKeysAroundTheTime) {
  const SampleCase& c = GetParam();
  Clip clip = arm_clip(c.loop, c.easing);
  ASSERT_EQ(clip.tracks.size(), 1u);
  PartPose pose = clip.sample(clip.tracks[0], clip.local_time(c.time, c.loop), c.loop);
  EXPECT_NEAR(pose.rotation.to_euler().x, c.pitch, 0.01f);
  EXPECT_NEAR(pose.offset.y, c.rise, 1e-4f);
  EXPECT_NEAR(pose.offset.x, 0, 1e-6f);
}

// Looping, the way back runs from 1.5 s to the first key at 2.5 s, so 1.75 is a quarter along it:
// 40 - 10 = 30 degrees. Time -0.25 wraps to the same place. Smooth easing at a quarter gives 3 ×
// 0.0625 - 2 × 0.015625 = 0.15625, and 40 times that is 6.25.
const SampleCase kSamples[] = {
    {"OnAKey", false, "linear", 1.5f, 40, 0.2f},
    {"HalfWayBetweenKeys", false, "linear", 1.0f, 20, 0.1f},
    {"BeforeTheFirstKeyHoldsIt", false, "linear", 0.2f, 0, 0},
    {"AfterTheLastKeyHoldsIt", false, "linear", 1.9f, 40, 0.2f},
    {"PastTheEndHoldsTheEnd", false, "linear", 7.0f, 40, 0.2f},
    {"BeforeTheStartHoldsTheStart", false, "linear", -1.0f, 0, 0},
    {"LoopGoesFromTheLastKeyBackToTheFirst", true, "linear", 1.75f, 30, 0.15f},
    {"LoopWrapsAtItsEndInsideTheLastSegment", true, "linear", 2.0f, 20, 0.1f},
    {"LoopBeforeItsFirstKeyIsStillOnTheWayBack", true, "linear", 0.25f, 10, 0.05f},
    {"LoopWrapsLaterCyclesIntoTheClip", true, "linear", 5.0f, 20, 0.1f},
    {"LoopWrapsTimeBeforeTheStart", true, "linear", -0.25f, 30, 0.15f},
    {"SmoothEasingIsSlowNearAKey", false, "smooth", 0.75f, 6.25f, 0.03125f},
    {"SmoothEasingMeetsLinearHalfWay", false, "smooth", 1.0f, 20, 0.1f},
};

INSTANTIATE_TEST_SUITE_P(Keys, AnimClipSampling, ::testing::ValuesIn(kSamples),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Here the last key and the first fall on the same moment, so the way back has no length. Time
// 1.25 must already be halfway to the 30 degree key, at 15.
TEST(AnimClipSampling, ALoopWithKeysOnBothEndsDoesNotStallAtTheSeam) {
  Clip clip;
  ASSERT_TRUE(parse_clip(R"({"duration": 1, "loop": true,
                             "tracks": {"arm": {"rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0], [1, 0, 0, 0]]}}})",
                         "seam.json", "seam", clip));
  const ClipTrack& t = clip.tracks[0];
  EXPECT_NEAR(clip.sample(t, clip.local_time(1.0f, true), true).rotation.to_euler().x, 0, 0.01f);
  EXPECT_NEAR(clip.sample(t, clip.local_time(1.25f, true), true).rotation.to_euler().x, 15, 0.01f);
  EXPECT_NEAR(clip.sample(t, 0.75f, true).rotation.to_euler().x, 15, 0.01f);
}

// A single key holds at any time, so sampling at 0.5 s gives it unchanged. The rotations are
// compared by the angle between them, as reading Euler angles back could hide a wrong order of
// turns.
TEST(AnimClipSampling, EulerKeysTurnByRollThenPitchThenHeading) {
  Clip clip;
  ASSERT_TRUE(parse_clip(R"({"duration": 1, "tracks": {"arm": {"rotation": [[0, 10, 20, 30]]}}})", "e.json", "e", clip));
  Quat q = clip.sample(clip.tracks[0], 0.5f, false).rotation;
  EXPECT_LT(angle_between(q, Quat::euler(10, 20, 30)), 0.01f);
}

}  // namespace
}  // namespace fd

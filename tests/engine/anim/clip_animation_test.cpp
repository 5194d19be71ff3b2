// Clips played by name without a controller: doors and props.
#include <gtest/gtest.h>

#include "engine/anim/clip_animation.h"
#include "tests/engine/anim/anim_test_support.h"

namespace fd::test {
namespace {

// The body swings about its vertical axis, as a door leaf about its hinge: 90 degrees in 1 s.
constexpr const char* kOpen = R"({"duration": 1, "tracks": {"body": {"rotation": [[0, 0, 0, 0], [1, 0, 80, 0]]}}})";
// Moves the arm alone, so a blend into it shows on two parts: the arm comes in while the body
// returns to rest.
constexpr const char* kShake = R"({"duration": 0.5, "loop": true, "tracks": {"arm": {"rotation": [[0, 20, 0, 0]]}}})";
// The track name "." stands for the animated object itself rather than a part below it.
constexpr const char* kSlide = R"({"duration": 1, "tracks": {".": {"position": [[0, 0, 0, 0], [1, 0, 0, -0.4]]}}})";

class ClipAnimationTest : public AnimWorld {
 protected:
  ClipAnimationTest() {
    add_clip("open", kOpen);
    add_clip("shake", kShake);
    add_clip("slide", kSlide);
  }
  // All three clips are listed whichever one is `first`, because Play takes names from this list
  // only.
  ClipAnimation& make(bool automatic, const char* first = "open") {
    return make_rig<ClipAnimation>([&](ClipAnimation& c) {
      c.clips = {{"open"}, {"shake"}, {"slide"}};
      c.clip.name = first;
      c.play_automatically = automatic;
    });
  }
  // Reading one Euler angle is enough because the clips turn the body about its vertical axis
  // alone, and by less than 90 degrees.
  float heading_of_body() const { return part("body").local_rotation().to_euler().y; }
};

TEST_F(ClipAnimationTest, PlaysItsClipAtStartOnlyWhenAskedTo) {
  ClipAnimation& door = make(true);
  frames(5);
  EXPECT_TRUE(door.is_playing());
  EXPECT_NEAR(heading_of_body(), 20, 0.05f);

  frames(20);  // a clip that does not loop holds its end
  EXPECT_FALSE(door.is_playing());
  EXPECT_NEAR(heading_of_body(), 80, 0.05f);
}

TEST_F(ClipAnimationTest, StaysStillWithoutPlayingAutomatically) {
  ClipAnimation& door = make(false);
  frames(5);
  EXPECT_FALSE(door.is_playing());
  EXPECT_EQ(part("body").local_rotation().to_euler(), Vec3::zero());
  // Play also writes the name into `clip`, and shows the new pose without a fade.
  door.Play("shake");
  frames(1);
  EXPECT_EQ(door.clip.name, "shake");
  EXPECT_NEAR(pitch_of("arm"), 20, 0.05f);
}

// Play on a clip that is still running keeps its time: from 0.5 s, five frames back reach 0.25 s,
// or 20 degrees. On a clip that has stopped it starts afresh, which for a negative speed means the
// end: 1 - 0.2 = 0.8 s, or 64 degrees. Speed is kept per clip, so "shake" stays at 1.
TEST_F(ClipAnimationTest, ANegativeSpeedTurnsAPlayingClipBackFromWhereItIs) {
  ClipAnimation& door = make(true);
  frames(10);  // half open
  door.set_speed("open", -1);
  door.Play("open");
  frames(5);
  EXPECT_NEAR(heading_of_body(), 20, 0.05f);
  frames(10);
  EXPECT_FALSE(door.is_playing());
  EXPECT_NEAR(heading_of_body(), 0, 0.05f);

  door.Play("open");  // backwards from rest: from its end
  frames(4);
  EXPECT_NEAR(heading_of_body(), 64, 0.05f);
  EXPECT_FLOAT_EQ(door.speed_of("open"), -1);
  EXPECT_FLOAT_EQ(door.speed_of("shake"), 1);
}

TEST_F(ClipAnimationTest, CrossFadeBlendsIntoTheNextClip) {
  ClipAnimation& door = make(true);
  frames(20);  // the body at 80
  door.cross_fade("shake", 0.5f);
  frames(5);
  EXPECT_NEAR(door.blend_weight(), 0.5f, 1e-4f);
  EXPECT_NEAR(heading_of_body(), 40, 0.05f);  // blends back to rest: "shake" does not move it
  EXPECT_NEAR(pitch_of("arm"), 10, 0.05f);
}

// The offset is added to where the object stood when the clip was played, even though it was moved
// after the rig was made: 3 - 0.4 = 2.6. Running 0.5 s past the end adds nothing more.
TEST_F(ClipAnimationTest, AClipMayMoveTheAnimatedObjectItself) {
  ClipAnimation& chair = make(false);
  part("Rig").set_position({2, 0, 3});
  chair.Play("slide");
  frames(30);
  EXPECT_NEAR(part("Rig").position().z, 2.6f, 1e-4f);
  EXPECT_NEAR(part("Rig").position().x, 2.0f, 1e-6f);
}

// Two different failures: a name outside the list starts nothing, while a missing part costs only
// its own track.
TEST_F(ClipAnimationTest, UnknownClipsAndPartsAreReported) {
  add_clip("tail", R"({"duration": 1, "tracks": {"tail": {"rotation": [[0, 0, 10, 0]]}, "arm": {"rotation": [[0, 30, 0, 0]]}}})");
  ClipAnimation& door = make(false);
  door.clips.push_back({"tail"});
  door.Play("wave");
  EXPECT_TRUE(world->problems().contains("/Rig: ClipAnimation: no clip 'wave' among its clips"));
  EXPECT_FALSE(door.is_playing());
  door.Play("tail");
  frames(1);
  EXPECT_TRUE(world->problems().contains("/Rig: ClipAnimation: no part 'tail' below it for clip 'tail'"));
  EXPECT_NEAR(pitch_of("arm"), 30, 0.05f);  // the parts it has still move
}

}  // namespace
}  // namespace fd::test

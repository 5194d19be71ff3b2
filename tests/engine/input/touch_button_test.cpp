#include "engine/input/touch_button.h"

#include <gtest/gtest.h>

#include "tests/engine/input/touch_rig.h"

namespace fd::test {
namespace {

// A Jump button in the bottom-right corner: 1000..1200 x 533..733 pixels.
struct JumpRig {
  TouchRig rig;
  TouchButton& jump = rig.touch_button("Jump", {1500, 800, 300, 300});
  InputState& in = rig.input();
  const Point on{1100, 600};
};

TEST(TouchButton, HoldsItsButtonFromTheFrameATouchBeginsOnItUntilThatTouchEnds) {
  JumpRig j;
  j.rig.down(4, j.on);
  EXPECT_TRUE(j.in.button_went_down("Jump"));
  EXPECT_TRUE(j.in.button("Jump"));
  j.rig.frame();
  EXPECT_FALSE(j.in.button_went_down("Jump"));
  EXPECT_TRUE(j.in.button("Jump"));
  j.rig.move(4, {700, 300});  // the thumb slides off
  EXPECT_TRUE(j.in.button("Jump"));
  j.rig.up(4, {700, 300});
  EXPECT_TRUE(j.in.button_went_up("Jump"));
  EXPECT_FALSE(j.in.button("Jump"));
  j.rig.frame();
  EXPECT_FALSE(j.in.button_went_up("Jump"));

  // A touch that begins off it and slides on does not press it.
  j.rig.down(5, {700, 600});
  j.rig.move(5, j.on);
  EXPECT_FALSE(j.in.button("Jump"));
}

TEST(TouchButton, ATapBetweenTwoFramesIsAPressThenARelease) {
  JumpRig j;
  TouchButton& back = j.rig.touch_button("Back", {0, 0, 200, 200});
  back.button_name.clear();
  back.key_name = "Escape";
  // Two fingers tap, both before one frame; each tap shows a press, then a release.
  j.in.touch_down(7, j.on.x, j.on.y);
  j.in.touch_up(7, j.on.x, j.on.y);
  j.in.touch_down(8, 60, 60);
  j.in.touch_up(8, 60, 60);
  j.rig.frame();
  EXPECT_TRUE(j.in.button_went_down("Jump"));
  EXPECT_TRUE(j.in.key_went_down("Escape"));
  EXPECT_FALSE(j.in.button("Back"));
  j.rig.frame();
  EXPECT_TRUE(j.in.button_went_up("Jump"));
  EXPECT_TRUE(j.in.key_went_up("Escape"));
}

TEST(TouchButton, HiddenWhilePressedItReleasesItsButton) {
  JumpRig j;
  j.rig.down(4, j.on);
  j.jump.object().set_active(false);
  j.rig.frame();
  EXPECT_TRUE(j.in.button_went_up("Jump"));
  j.jump.object().set_active(true);
  j.rig.frame();
  EXPECT_FALSE(j.in.button("Jump")) << "the finger that pressed it was let go";
}

}  // namespace
}  // namespace fd::test

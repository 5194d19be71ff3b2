// The eye blink on the level flow's EyeCutScene object, started by the level controller.
#include <gtest/gtest.h>

#include "game/cutscenes/eye_cut_scene.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class EyeBlink : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(5);
    SceneObject& eyes = at("/EyeCutScene");
    eyes_ = eyes.get<EyeCutScene>();
    for (const char* name : {"LidTop", "LidBottom"}) {
      // These plain pointers belong to the scene loaded above, so a test here must not call
      // open_level again.
      lids_.push_back(&world().create_object(name, eyes.id()).add<Image>());
      eyes_->Fill_Images.push_back(lids_.back()->id());
    }
    text_ = &world().create_object("Statement", eyes.id()).add<Label>();
    eyes_->SceneText = text_->id();
  }
  float lid(int i) const { return lids_[size_t(i)]->fill_amount; }
  bool text_shown() const { return text_->object().active_in_hierarchy(); }

  EyeCutScene* eyes_ = nullptr;
  std::vector<Image*> lids_;
  Label* text_ = nullptr;
};

TEST_F(EyeBlink, TheEyesCloseShowTheStatementForItsTimeAndOpenAgain) {
  gm().EyeBlinkCutScene("Bath Time...", 2);
  EXPECT_FALSE(text_shown());
  EXPECT_FLOAT_EQ(lid(0), 0);
  // 0.6 a second: closed after 1/0.6 s, both eyelids together.
  frames(30);
  // 30 frames are 0.5 s, and 0.5 times 0.6 is 0.3; the tolerance allows for one frame's step of
  // 0.01.
  EXPECT_NEAR(lid(0), 0.3f, 0.011f);
  EXPECT_FLOAT_EQ(lid(1), lid(0));
  // The added 0.5 is the half second already run, so the sum is the full closing time.
  EXPECT_NEAR(seconds_until([&] { return lid(0) >= 1; }) + 0.5f, 1.667f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return text_shown(); }), 1.0f, 0.05f);
  EXPECT_EQ(text_->text, "Bath Time...");
  EXPECT_NEAR(seconds_until([&] { return !text_shown(); }), 2.0f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return lid(0) < 1; }), 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(lid(1), lid(0));
  // Opening runs at the same 0.6 a second, so hiding comes 1/0.6 s after the lids first move.
  EXPECT_NEAR(seconds_until([&] { return !active(gm().EyeCutScene); }), 1.667f, 0.05f);
  EXPECT_FLOAT_EQ(lid(0), 0);
}

TEST_F(EyeBlink, OnlyTheFirstEyelidDecidesWhenClosingEnds) {
  lids_[1]->fill_amount = 0.5f;
  gm().EyeBlinkCutScene("Later", 1);
  // From 0.5 the second eyelid is full after 0.5/0.6 = 0.833 s. The first has then reached only
  // 0.5 and needs another 0.833 s, and the statement's 1 s wait starts after that.
  lids_[1]->fill_amount = 0.5f;  // after the blink's own reset
  seconds_until([&] { return lid(1) >= 1; });
  EXPECT_LT(lid(0), 1);
  EXPECT_NEAR(seconds_until([&] { return lid(0) >= 1; }), 0.833f, 0.05f);
  EXPECT_NEAR(seconds_until([&] { return text_shown(); }), 1.0f, 0.05f);
}

TEST_F(EyeBlink, PausingHoldsTheEyelids) {
  gm().EyeBlinkCutScene("Later", 1);
  seconds(1);
  const float held = lid(0);
  // Frames keep running at time scale 0, but the eyelid, about 0.6 closed, must not move.
  world().set_time_scale(0);
  seconds(3);
  EXPECT_FLOAT_EQ(lid(0), held);
}

TEST_F(EyeBlink, EveryActivationPlaysAWholeBlink) {
  for (const char* statement : {"Bath Time...", "Good night"}) {
    SCOPED_TRACE(statement);
    gm().EyeBlinkCutScene(statement, 1);
    // A whole closing takes 1.667 s plus 1 s shut, about 2.667 s. A second blink that began with
    // the lids partly closed would show its text sooner, and a timeout's -1 fails too.
    EXPECT_GT(seconds_until([&] { return text_shown(); }), 2.6f);
    EXPECT_EQ(text_->text, statement);
    // The statement's 1 s, 1 s shut and 1.667 s of opening make about 3.667 s.
    EXPECT_GT(seconds_until([&] { return !active(gm().EyeCutScene); }, 10), 3.6f);
  }
}

TEST_F(EyeBlink, WithoutItsFirstEyelidTheStatementStillShowsAndTheObjectStillHides) {
  // The eyelid images stay in the scene; only the component's list of them is emptied.
  eyes_->Fill_Images.clear();
  gm().EyeBlinkCutScene("Bath Time...", 1);
  // Closing takes no time: 1 s shut, the statement's 1 s, 1 s shut, and opening takes none.
  EXPECT_NEAR(seconds_until([&] { return text_shown(); }), 1.0f, 0.05f);
  EXPECT_EQ(text_->text, "Bath Time...");
  EXPECT_NEAR(seconds_until([&] { return !active(gm().EyeCutScene); }), 2.0f, 0.05f);
}

}  // namespace
}  // namespace fd::level_flow_test

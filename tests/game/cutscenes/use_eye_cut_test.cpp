// The blink trigger on the level flow's test scene: the eye blink starts when the controlled member
// walks in, and 1 s later, behind the closing eyes, the swap lists run and the joystick comes back.
#include <gtest/gtest.h>

#include "game/cutscenes/eye_cut_scene.h"
#include "game/cutscenes/use_eye_cut.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class BlinkTrigger : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(5);
    SceneObject& eyes = *obj(gm().EyeCutScene);
    for (const char* name : {"LidTop", "LidBottom"}) {
      eyes.get<EyeCutScene>()->Fill_Images.push_back(world().create_object(name, eyes.id()).add<Image>().id());
    }
    SceneObject& point = world().create_object("BlinkPoint");
    trigger_ = &point.add<UseEyeCut>();
    trigger_->Statement = "A fresh shirt";
    trigger_->Time = 2;
    shown_ = &world().create_object("Shown");
    shown_->set_active(false);
    hidden_ = &world().create_object("Hidden");
    trigger_->EnableObjects = {shown_->id(), ObjectRef{}};
    trigger_->DisableObjects = {hidden_->id()};
    member_ = &world().create_object("Member");
    member_->set_tag("Player");
    obj(gm().Joystick)->set_active(true);  // as in play
    frames(1);  // the trigger's first frame finds the level controller
  }
  bool stick() const { return obj(gm().Joystick)->active_self(); }
  bool eyes() const { return active(gm().EyeCutScene); }

  UseEyeCut* trigger_ = nullptr;
  SceneObject* shown_ = nullptr;
  SceneObject* hidden_ = nullptr;
  SceneObject* member_ = nullptr;
};

TEST_F(BlinkTrigger, ThePlayerWalkingInStartsTheBlinkAndTheSwapComesASecondLaterWhileTheEyesClose) {
  ASSERT_TRUE(stick());
  const ObjectId point = trigger_->object().id();
  trigger_->on_trigger_enter(*member_);
  EXPECT_FALSE(stick());
  EXPECT_TRUE(eyes());
  SceneObject* eyes = obj(gm().EyeCutScene);
  ASSERT_NE(eyes, nullptr);
  const auto* blink = eyes->get<EyeCutScene>();
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->Statement, "A fresh shirt");
  EXPECT_FLOAT_EQ(blink->TextTime, 2);
  EXPECT_NEAR(seconds_until([&] { return shown_->active_self(); }), 1.0f, 0.02f);
  EXPECT_FALSE(hidden_->active_self());
  EXPECT_TRUE(stick());
  EXPECT_TRUE(blink->fillUp) << "the swap comes before the eyes are shut";
  frames(1);
  EXPECT_EQ(world().get(ObjectRef{point}), nullptr);
}

TEST_F(BlinkTrigger, ABodyNotTaggedPlayerStartsNothing) {
  SceneObject& cat = world().create_object("Cat");
  trigger_->on_trigger_enter(cat);
  seconds(1.5f);
  EXPECT_FALSE(eyes());
  EXPECT_TRUE(stick());
  EXPECT_FALSE(shown_->active_self());
  EXPECT_TRUE(hidden_->active_self());
}

}  // namespace
}  // namespace fd::level_flow_test

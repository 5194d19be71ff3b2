// The story glide, placed in the level flow's test scene in level 1 (whose instruction panel waits
// for its opening): a camera 10 m from its end point, SceneTime 1 s, so its body lasts 5 s.
#include <gtest/gtest.h>

#include <cmath>

#include "game/cutscenes/updated_cut_scene.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class Glide : public LevelFlow {
 protected:
  UpdatedCutScene& glide(float scene_time = 1) {
    SceneObject& o = world().create_object("Glide");
    SceneObject& camera = world().create_object("GlideCamera", o.id());
    SceneObject& end = world().create_object("GlideEnd");
    end.set_position({10, 0, 0});
    merged_ = &world().create_object("Merged");
    merged_->set_active(false);
    auto& g = o.add<UpdatedCutScene>();
    g.Camera = camera.id();
    g.FinalPoint = end.id();
    g.SceneTime = scene_time;
    g.MergedScene = merged_->id();
    return g;
  }
  bool glide_gone() const { return !world().find_first<UpdatedCutScene>(true); }
  bool panel_open() const { return active(gm().Instruction); }
  SceneObject* merged_ = nullptr;
};

TEST_F(Glide, TheCameraApproachesItsEndPointByAShareOfWhatIsLeftEachFrame) {
  open_level(1);
  glide(2);
  seconds(2);  // 120 frames of 1/120 of the rest: 1 - (119/120)^120 of the way
  EXPECT_NEAR(at("/Glide/GlideCamera").position().x, 10 * (1 - std::pow(119.0f / 120, 120.0f)), 0.01f);
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(active(gm().CarCamera));
}

TEST_F(Glide, ASceneTimeShorterThanAFrameLandsOnTheEndPointAtOnce) {
  open_level(1);
  glide(0.001f);
  frames(2);
  EXPECT_NEAR(at("/Glide/GlideCamera").position().x, 10, 1e-4f);
}

TEST_F(Glide, TheInstructionEndingStartsThePanelBeforePlacingAndAppliesTheEndListsAgainAfter) {
  open_level(1);
  UpdatedCutScene& g = glide();
  g.StartSceneInstruction = true;
  g.PersonCam = true;
  SceneObject& member = at("/Family/Father");
  // The member is in the end list that hides objects: placing shows it, the second pass hides it.
  g.DisableEnd = {member.id()};
  member.set_position({50, 0, 50});
  EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), 5.0f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return active(gm().MainCamera); }), 1.0f, 0.03f);
  EXPECT_TRUE(glide_gone());  // with its camera
  EXPECT_NEAR(distance(member.position(), obj(gm().levelPosition[1])->position()), 0, 1e-4f);
  EXPECT_FALSE(member.active_self());
  EXPECT_NEAR(seconds_until([&] { return panel_open(); }), 2.0f, 0.05f);
}

TEST_F(Glide, TheFirstEndingFlagThatIsSetDecides) {
  struct Case {
    const char* name;
    bool merge, instruction, middle;
    bool merged_shown, panel, gone;
  };
  for (Case c : {Case{"merge before instruction", true, true, false, true, false, true},
                 Case{"instruction before middle", false, true, true, false, true, true},
                 Case{"middle", false, false, true, false, false, true},
                 Case{"none: the camera stays", false, false, false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    open_level(1);
    UpdatedCutScene& g = glide();
    g.MergeScene = c.merge;
    g.StartSceneInstruction = c.instruction;
    g.MiddleScene = c.middle;
    g.PersonCam = true;
    seconds(10);
    EXPECT_EQ(merged_->active_self(), c.merged_shown);
    EXPECT_EQ(panel_open(), c.panel);
    EXPECT_EQ(glide_gone(), c.gone);
    if (!c.gone) {
      EXPECT_TRUE(active("/Glide/GlideCamera"));
    }
  }
}

TEST_F(Glide, AGlideInTheMiddleOfPlaySwitchesCamerasUnderTheFadeAtBothEnds) {
  open_level(1);
  UpdatedCutScene& g = glide();
  g.MiddleScene = true;
  g.PersonCam = true;
  obj(g.Camera)->set_active(false);
  SceneObject& shown = world().create_object("ShownAtStart");
  shown.set_active(false);
  g.EnableSt = {shown.id()};
  frames(1);
  EXPECT_TRUE(active(gm().MainCamera));  // on screen while the fade covers it
  EXPECT_NEAR(seconds_until([&] { return active("/Glide/GlideCamera"); }), 1.0f, 0.03f);
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_TRUE(shown.active_self());
  // Body of 5 s, then a second fade and the walking camera back 1 s later.
  EXPECT_NEAR(seconds_until([&] { return active(gm().MainCamera); }), 6.0f, 0.05f);
  EXPECT_TRUE(glide_gone());
  seconds(2.5f);
  EXPECT_FALSE(panel_open());
}

}  // namespace
}  // namespace fd::level_flow_test

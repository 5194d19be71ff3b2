// The camera cut-scene sequencer of the opening levels, with the level flow's test scene: one 2 s
// shot per level, its camera at the origin gliding forward at 1 m/s towards a target 20 m ahead.
#include <gtest/gtest.h>

#include "game/cutscenes/cut_scene_manager.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class CutScenes : public LevelFlow {
 protected:
  CutSceneManager& cuts() const { return part<CutSceneManager>("/GameManager"); }
  CameraClass& shot(int level) const { return cuts().CamNo[size_t(level)].Cam[0]; }
  bool instruction_open() const { return active(gm().Instruction); }
};

TEST_F(CutScenes, EachMotionSlowsToAStopOverTheShotAndThenDriftsBack) {
  open_level(3);
  gm().CutSceneManagement();
  seconds(2 - 1.5f * kFrame);  // the last frame before the shot's end
  const SceneObject& camera = at("/ShotCamera");
  EXPECT_NEAR(shot(3).forwardSpeed, 0, 0.02f);
  // 1 m/s falling to 0 over 2 s covers 1 m, towards the target.
  EXPECT_NEAR(camera.position().z, 1.0f, 0.03f);
  EXPECT_NEAR(camera.position().x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(cuts().ForwardSpeed, 1);
  seconds(0.5f);
  EXPECT_LT(shot(3).forwardSpeed, -0.2f);
  EXPECT_LT(camera.position().z, 1.0f);
}

TEST_F(CutScenes, AShotWithoutMotionsOnlyTurnsToItsTarget) {
  open_level(3);
  shot(3).Forward = false;
  at("/ShotTarget").set_position({20, 0, 0});
  gm().CutSceneManagement();
  seconds(1);
  const SceneObject& camera = at("/ShotCamera");
  EXPECT_NEAR(length(camera.position()), 0, 1e-5f);
  EXPECT_NEAR(camera.forward().x, 1, 1e-4f);
  EXPECT_FLOAT_EQ(shot(3).forwardSpeed, 1);
}

TEST_F(CutScenes, TheShotEndsUnderTheFadeInTheTutorialInLevelZeroAndTheInstructionsElsewhere) {
  struct Case {
    int level;
    bool tutorial;
  };
  for (Case c : {Case{0, true}, Case{3, false}, Case{11, false}}) {
    SCOPED_TRACE(c.level);
    open_level(c.level);
    world().log().clear();
    gm().CutSceneManagement();
    EXPECT_TRUE(active("/ShotCamera"));
    EXPECT_FALSE(active(gm().MainCamera));
    EXPECT_EQ(cuts().TempCam, gm().MainCamera);
    // The fade starts at the shot's end; the cameras change 1 s later, under its cover.
    EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), 2.0f, 0.02f);
    EXPECT_NEAR(seconds_until([&] { return !active("/ShotCamera"); }), 1.0f, 0.02f);
    EXPECT_GT(alpha(gm().f_Image), 0.99f);
    EXPECT_TRUE(active(gm().MainCamera));
    EXPECT_FALSE(cuts().enabled());
    EXPECT_EQ(active(gm().TutorialPanel), c.tutorial);
    EXPECT_EQ(active(gm().PopupCanvas), c.tutorial);
    EXPECT_EQ(world().log().contains("abc"), !c.tutorial);
    seconds(2.1f);
    EXPECT_EQ(instruction_open(), !c.tutorial);
  }
}

TEST_F(CutScenes, WithBothGameplayCamerasOnTheWalkingOneIsSwitchedOffAndRestored) {
  open_level(3);
  obj(gm().CarCamera)->set_active(true);
  gm().CutSceneManagement();
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_TRUE(active(gm().CarCamera));
  seconds(3.1f);
  EXPECT_TRUE(active(gm().MainCamera));
}

TEST_F(CutScenes, ASecondShowingStartsFromTheSpeedsTheFirstLeft) {
  open_level(3);
  gm().CutSceneManagement();
  seconds(3.1f);  // shown and handed over
  const float left = shot(3).forwardSpeed;
  EXPECT_LT(left, -0.4f);
  at("/ShotCamera").set_position({});
  gm().CutSceneManagement();
  EXPECT_TRUE(active("/ShotCamera"));
  EXPECT_EQ(shot(3).Status, "On");
  seconds(1);
  // Still slowing on the recorded start speed: from below zero, further below.
  EXPECT_NEAR(shot(3).forwardSpeed, left - 0.5f, 0.03f);
  EXPECT_LT(at("/ShotCamera").position().z, 0);
  // And it ends as the first did: fade at 2 s, hand-over 1 s later.
  EXPECT_NEAR(seconds_until([&] { return !active("/ShotCamera"); }), 2.0f, 0.05f);
}

TEST_F(CutScenes, PausingFreezesTheShotAndItsEnd) {
  open_level(3);
  gm().CutSceneManagement();
  seconds(1);
  const float z = at("/ShotCamera").position().z;
  world().set_time_scale(0);
  seconds(5);
  EXPECT_FLOAT_EQ(at("/ShotCamera").position().z, z);
  EXPECT_TRUE(active("/ShotCamera"));
  world().set_time_scale(1);
  EXPECT_NEAR(seconds_until([&] { return !active("/ShotCamera"); }), 2.0f, 0.05f);
}

}  // namespace
}  // namespace fd::level_flow_test

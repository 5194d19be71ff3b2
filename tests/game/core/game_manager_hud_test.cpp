// The HUD's control sets, pause and the full-screen fade.
#include <gtest/gtest.h>

#include "game/cutscenes/cut_scene_manager.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Each test opens a level, calls the game manager directly and reads the result off the scene:
// active objects, enabled parts, time scale, banner calls and played sounds. Time moves just when
// a test runs frames or seconds, so a check right after a call sees what that call did by itself,
// while a measured wait gives the length of a sequence.
class Hud : public LevelFlow {};

TEST_F(Hud, WalkingAndDrivingSetsSwapOnlyTheirOwnParts) {
  open_level(5);
  gm().StartOk();
  gm().CarControls();
  EXPECT_TRUE(active("/HUD/CarButtons"));
  EXPECT_TRUE(active("/HUD/WalkButtons"));  // the walking HUD stays; only joystick, run and jump go
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_FALSE(active(gm().sprint));
  EXPECT_TRUE(part(gm().DashboardCanvas).enabled());
  gm().CharacterControls();
  EXPECT_TRUE(active("/HUD/CarButtons"));  // left as it was
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_FALSE(part(gm().DashboardCanvas).enabled());
  gm().GuiOff();
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_FALSE(active("/HUD/PlayModeGUI"));
  // This reads the set's own flag, not its state in the hierarchy: hiding the HUD must not switch
  // the walking set itself off.
  EXPECT_TRUE(at("/HUD/WalkButtons").active_self());
}

TEST_F(Hud, PauseStopsTimeUntilResumeWithTheSettingBanner) {
  open_level(5);
  gm().StartOk();
  // Start from an empty record, so the exact list below holds just the calls of this pause and
  // resume, in order.
  ads().calls.clear();
  gm().PauseMenu();
  EXPECT_TRUE(active(gm().Pause));
  EXPECT_EQ(world().time_scale(), 0.0f);
  gm().Resume();
  EXPECT_FALSE(active(gm().Pause));
  EXPECT_FALSE(active("/PopupCanvas"));
  EXPECT_EQ(world().time_scale(), 1.0f);
  // The setting banner (the success banner) in place of the small one while paused.
  EXPECT_EQ(ads().calls, (std::vector<std::string>{"hide small", "show success", "hide success", "show small"}));
}

TEST_F(Hud, TheFadeCoversTheScreenHoldsASecondAndUncovers) {
  open_level(5);
  gm().ImageFade();
  EXPECT_TRUE(active(gm().f_Image));
  const float covered = seconds_until([&] { return alpha(gm().f_Image) >= 1.0f; });
  EXPECT_NEAR(covered, 20 * kFrame, 2 * kFrame);
  seconds(0.9f);
  EXPECT_GE(alpha(gm().f_Image), 1.0f);  // held covered
  const float gone = seconds_until([&] { return !active(gm().f_Image); });
  // 0.9 s of the one-second hold has passed, so 0.1 s is left, then about 22 frames of uncovering.
  EXPECT_NEAR(gone, 0.1f + 22 * kFrame, 4 * kFrame);
}

TEST_F(Hud, PausingDuringTheFadeHoldsItsDarkness) {
  open_level(5);
  gm().ImageFade();
  frames(8);
  // Eight of the roughly 20 covering frames leave the picture part way, so drift in either
  // direction would show.
  const float dark = alpha(gm().f_Image);
  ASSERT_GT(dark, 0.1f);
  ASSERT_LT(dark, 0.9f);
  gm().PauseMenu();
  // With time stopped, 120 frames would be more than enough to finish the fade if it ignored the
  // pause.
  frames(120);
  EXPECT_FLOAT_EQ(alpha(gm().f_Image), dark);
  gm().Resume();
  frames(3);
  EXPECT_GT(alpha(gm().f_Image), dark);
}

TEST_F(Hud, BothButtonSoundsPlayTheirOwnClipAtSixTenthsVolume) {
  open_level(2);
  seconds_until([&] { return active(gm().OkButton); });  // typed: the typing click per character
  gm().PauseMenu();
  gm().Resume();  // and the button click on each
  int typing = 0, buttons = 0;
  for (const PlayedSound& s : audio_->played()) {
    // Other objects may play sounds too; the counts are for the manager's own source.
    if (s.source != "/GameManager") continue;
    EXPECT_FLOAT_EQ(s.volume, 0.6f) << s.clip;
    typing += s.clip == "typing";
    buttons += s.clip == "buy";
  }
  // "Do task 2." has ten characters, and its two spaces click as well.
  EXPECT_EQ(typing, 10);
  EXPECT_EQ(buttons, 2);
}

TEST_F(Hud, PlayerCarHidesTheMemberAndSwitchesToTheCarCamera) {
  open_level(5);
  gm().PlayerCar();
  EXPECT_FALSE(at("/Family/Father").active_self());
  EXPECT_TRUE(active(gm().CarCamera));
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_EQ(part<FakeMapController>("/HUD/Map").target, gm().Car);
}

TEST_F(Hud, CutSceneEntryPointsReachTheirComponents) {
  open_level(5);
  gm().EyeBlinkCutScene("Later that day", 2.5f);
  EXPECT_TRUE(active(gm().EyeCutScene));
  EXPECT_EQ(part<EyeCutScene>("/EyeCutScene").Statement, "Later that day");
  EXPECT_FLOAT_EQ(part<EyeCutScene>("/EyeCutScene").TextTime, 2.5f);
  gm().CutSceneManagement();
  auto* cuts = at("/GameManager").get<CutSceneManager>();
  ASSERT_NE(cuts, nullptr);
  EXPECT_TRUE(cuts->enabled());
  // SceneOn ran: the level's shot replaces the walking camera.
  EXPECT_TRUE(active("/ShotCamera"));
  EXPECT_FALSE(active(gm().MainCamera));
}

}  // namespace
}  // namespace fd::level_flow_test

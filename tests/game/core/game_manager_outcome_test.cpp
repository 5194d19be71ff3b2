// The end of a level: success and failure sequences with their level differences, progress and the
// panels' navigation.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/store/memory_store.h"
#include "engine/store/store.h"
#include "game/core/cl_progress.h"
#include "game/core/stored_keys.h"
#include "game/core/t_text.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Plays levels to a win or a loss and follows what comes after: panels, cameras, ads, stored
// progress and the scene the player leaves for. A test starts play with play_level, triggers the
// outcome and measures each step with seconds_until, whose waits run on from one another, so the
// order of those lines is the order of the sequence. The store and the ads record outlive a scene
// change, which is why tests that open several levels clear the record or set the store again. The
// last test needs no scene and checks the progress component alone.
class Outcome : public LevelFlow {
 protected:
  // Opens the level and starts play, as OK does.
  void play_level(int level) {
    open_level(level);
    gm().StartOk();
  }
  int count(const std::vector<std::string>& calls, std::string_view what) const {
    return int(std::count(calls.begin(), calls.end(), what));
  }
};

TEST_F(Outcome, WinningHidesTheHudShowsThePanelWithItsAdsTypesTheTextAndStopsTime) {
  play_level(5);
  gm().TotalScore = 340;
  gm().LevelComplete();
  EXPECT_FALSE(active("/HUD/PlayModeGUI"));
  EXPECT_FALSE(active("/HUD/WalkButtons"));
  EXPECT_FALSE(active(gm().Map));
  EXPECT_TRUE(active(gm().SuccessFailCam));
  EXPECT_FALSE(active(gm().MainCamera));
  // The score is stored at once, before any frame runs, so it does not depend on the panel coming
  // up.
  EXPECT_EQ(store().get(keys::TotalScore), 340);
  EXPECT_EQ(ads().calls, std::vector<std::string>{"hide small"});

  // Each wait starts where the last one ended: 2 + 0.5 + 0.5 + 1 + 3 gives 7 s from the win to
  // stopped time, 5 s of it after the panel shows.
  EXPECT_NEAR(seconds_until([&] { return active(gm().Win); }), 2.0f, 0.02f);
  EXPECT_EQ(world().find_first<T_Text>(true)->Statement, "Well done 5!");
  EXPECT_NEAR(seconds_until([&] { return active(gm().PromoBanner); }), 0.5f, 0.02f);
  EXPECT_EQ(ads().count("show success"), 1);
  EXPECT_NEAR(seconds_until([&] { return ads().count("show high") == 1; }), 0.5f, 0.02f);
  EXPECT_NEAR(seconds_until([&] { return active(gm().WinText); }), 1.0f, 0.02f);
  EXPECT_NEAR(seconds_until([&] { return world().time_scale() == 0; }), 3.0f, 0.02f);
  EXPECT_EQ(label_text(world().find_first<T_Text>(true)->MyText), "Well done 5!");
  EXPECT_FALSE(active(gm().RateBtnInWin));
  EXPECT_FALSE(active(gm().WinEnd));
}

// What differs between levels at a win.
struct WinCase {
  int level;
  // In order: whether SuccessFailCam takes over, whether RateBtnInWin shows, and whether WinEnd
  // comes up in place of Win.
  bool outcome_camera, rate_button, end_panel;
};

TEST_F(Outcome, WinningDiffersInLevelsTwoSixAndNineteen) {
  const WinCase cases[] = {
      {5, true, false, false},
      {2, true, true, false},   // rate button on the success panel
      {6, false, false, false}, // only the main camera goes off
      {19, true, false, true},  // the end panel instead
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    play_level(c.level);
    // Opening a level after another one records the old scene's banner call, which would spoil
    // this round's counts.
    ads().calls.clear();
    gm().LevelComplete();
    EXPECT_EQ(active(gm().SuccessFailCam), c.outcome_camera);
    EXPECT_FALSE(active(gm().MainCamera));
    // Stopped time ends the sequence, so whatever is still hidden here stays hidden; checking
    // earlier could miss the rate button, which comes up about 5 s after the panel.
    seconds_until([&] { return world().time_scale() == 0; });
    EXPECT_EQ(active(gm().RateBtnInWin), c.rate_button);
    EXPECT_EQ(active(gm().WinEnd), c.end_panel);
    EXPECT_EQ(active(gm().Win), !c.end_panel);
    EXPECT_EQ(active(gm().WinEndText), c.end_panel);
    EXPECT_EQ(active(gm().PromoBanner), !c.end_panel);
    // The end panel comes without the promotional strip and the success banner, yet the "show
    // high" ad is still asked for once.
    EXPECT_EQ(ads().count("show success"), c.end_panel ? 0 : 1);
    EXPECT_EQ(ads().count("show high"), 1);
  }
}

TEST_F(Outcome, TheRateButtonOfLevelTwoShowsFiveSecondsAfterThePanel) {
  play_level(2);
  gm().LevelComplete();
  seconds_until([&] { return active(gm().Win); });
  EXPECT_NEAR(seconds_until([&] { return active(gm().RateBtnInWin); }), 5.0f, 0.05f);
}

TEST_F(Outcome, TheLastLevelStopsTimeFiveSecondsAfterItsEndPanel) {
  play_level(19);
  gm().LevelComplete();
  seconds_until([&] { return active(gm().WinEnd); });
  EXPECT_NEAR(seconds_until([&] { return active(gm().WinEndText); }), 1.0f, 0.02f);
  // 1 s to the text and 4 s more make the 5 s, the same span as on the usual success panel.
  EXPECT_NEAR(seconds_until([&] { return world().time_scale() == 0; }), 4.0f, 0.02f);
}

TEST_F(Outcome, LosingShowsTheFailurePanelAfterTwoSecondsAndStoresNothing) {
  for (int level : {5, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    play_level(level);
    ads().calls.clear();  // leaving the last scene hid the success banner
    // A score unlike the stored one, so that a loss writing it would show up in the last check of
    // the loop.
    gm().TotalScore = 999;
    gm().failLevel();
    // Level 2 keeps the camera it had.
    EXPECT_EQ(active(gm().SuccessFailCam), level != 2);
    EXPECT_EQ(active(gm().MainCamera), level == 2);
    EXPECT_FALSE(active("/HUD/WalkButtons"));
    EXPECT_FALSE(active("/HUD/PlayModeGUI"));
    EXPECT_TRUE(active(gm().Map));  // left as it was
    EXPECT_NEAR(seconds_until([&] { return active(gm().Loose); }), 2.0f, 0.02f);
    EXPECT_TRUE(active("/PopupCanvas"));
    // Unlike a win, a loss stops time as soon as its panel is up, with no text or ad steps in
    // between.
    EXPECT_EQ(world().time_scale(), 0.0f);
    EXPECT_TRUE(ads().calls.empty());
    EXPECT_EQ(store().get(keys::TotalScore), 0);
  }
}

// Play leaves the driving controls and the level's own task panels on screen; an outcome hides
// the controls at once and the level's panels when its panel comes up (a task's last line is read
// in the seconds before), the panels' objects staying active for their pending steps.
TEST_F(Outcome, AnOutcomeHidesTheDrivingControlsAndThenTheLevelsOwnPanels) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    play_level(3);
    gm().CarControls();
    // The panel hangs under the zone of the level being played, the other one under level 4's
    // zone; the parent zone is what decides which canvas goes off.
    SceneObject& panel = world().create_object("TaskPanel", at(gm().LevelZones[3]).id());
    Canvas& level_canvas = panel.add<Canvas>();
    SceneObject& elsewhere = world().create_object("OtherZonePanel", at(gm().LevelZones[4]).id());
    Canvas& other_canvas = elsewhere.add<Canvas>();
    win ? gm().LevelComplete() : gm().failLevel();
    frames(1);
    EXPECT_FALSE(active(gm().CarGUI[0]));
    EXPECT_TRUE(level_canvas.enabled()) << "the task's last line still shows";
    const ObjectRef card = win ? gm().Win : gm().Loose;
    // The frame run above comes off this wait, and the tolerance takes that in.
    EXPECT_NEAR(seconds_until([&] { return active(card); }), 2.0f, 0.02f);
    EXPECT_FALSE(level_canvas.enabled());
    EXPECT_TRUE(panel.active_self());
    EXPECT_TRUE(other_canvas.enabled()) << "another level's panel is left alone";
  }
}

TEST_F(Outcome, TheFirstOutcomeOfTheSceneWins) {
  play_level(5);
  gm().failLevel();
  gm().LevelComplete();
  gm().failLevel();
  // Four seconds is past the 2 s a panel needs, so a second outcome that had been accepted would
  // have its panel up by now.
  seconds(4);
  EXPECT_TRUE(active(gm().Loose));
  EXPECT_FALSE(active(gm().Win));
  // A win hides the small banner at once, so an empty record shows that the late LevelComplete did
  // nothing at all.
  EXPECT_TRUE(ads().calls.empty());

  play_level(5);  // a new scene starts afresh
  ads().calls.clear();
  gm().LevelComplete();
  gm().LevelComplete();
  gm().failLevel();
  // Eight seconds outlasts the 7 s success sequence; a second run of it would have asked for a
  // second "show high" ad.
  seconds(8);
  EXPECT_TRUE(active(gm().Win));
  EXPECT_FALSE(active(gm().Loose));
  EXPECT_EQ(ads().count("show high"), 1);
}

TEST_F(Outcome, HoldingLWinsOnlyWithDeveloperKeysOn) {
  play_level(5);
  world().input().set_key("L", true);
  // The key stays down from here on, and 3 s would be enough for the panel if the key counted.
  seconds(3);
  EXPECT_FALSE(gm().outcome_started());
  world().app().set_dev_keys(true);
  seconds(3);
  EXPECT_TRUE(active(gm().Win));
  // The key is held through many frames, but the win must start once, so the small banner is
  // hidden once.
  EXPECT_EQ(ads().count("hide small"), 1);
}

// Leaving a won level: what the store holds afterwards.
struct ProgressCase {
  // The name of the GameManager operation to call, looked up in the type registry.
  const char* how;
  int level, saved_before;
  int level_after, saved_after;
  const char* scene;
};

// NextLevel and HomeSuccess store the level after the one won, while Restart and Home leave both
// values alone. The unlock mark takes the new level only if that is higher: level 3 won with the
// mark at 10 stores level 4 and keeps 10. Winning level 19 stores 20, which is outside the story
// and opens the level selection at the next start.
TEST_F(Outcome, LeavingAWonLevelRecordsProgress) {
  const ProgressCase cases[] = {
      {"NextLevel", 5, 5, 6, 6, "Loading"},
      {"HomeSuccess", 5, 3, 6, 6, "MainMenu"},
      {"NextLevel", 3, 10, 4, 10, "Loading"},  // a lower level won: the unlock mark stays
      {"HomeSuccess", 19, 19, 20, 20, "MainMenu"},
      {"Restart", 5, 5, 5, 5, "Loading"},
      {"Home", 5, 5, 5, 5, "MainMenu"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " from level " + std::to_string(c.level));
    ASSERT_TRUE(store().set(keys::SavedLevel, c.saved_before));
    // The log would otherwise still hold an earlier case's "Proceed to Level 6" and hide a missing
    // or wrong message.
    world().log().clear();
    play_level(c.level);
    gm().LevelComplete();
    seconds_until([&] { return world().time_scale() == 0; });
    const int clicks = played("buy");
    world().registry().find("GameManager")->find_op(c.how)->call(gm(), {});
    EXPECT_EQ(played("buy"), clicks + 1);
    // The scene change takes effect in the next frame, not inside the call.
    frames(1);
    EXPECT_EQ(world().scene_name(), c.scene);
    EXPECT_EQ(store().get(keys::Level), c.level_after);
    EXPECT_EQ(store().get(keys::SavedLevel), c.saved_after);
    const bool raised = c.saved_after > c.saved_before;
    EXPECT_EQ(world().log().contains("Proceed to Level " + std::to_string(c.saved_after)), raised);
  }
}

TEST_F(Outcome, NavigationCallsTheAdsAndAnalytics) {
  for (int level : {0, 3}) {
    play_level(level);
    gm().NextLevel();
    // The event carries the number of the level being left, not of the next one: level 3 gives
    // "level_up3".
    EXPECT_EQ(events().back(), "level_up" + std::to_string(level));
  }

  play_level(4);
  ads().calls.clear();
  gm().Home();  // leaving the play scene hides the success banner
  frames(1);
  // The ad is asked for by Home itself; the banner goes with the scene change in the frame after,
  // hence this order.
  EXPECT_EQ(ads().calls, (std::vector<std::string>{"show high", "hide success"}));
  // Both events come from the two NextLevel calls above; Home adds none.
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(Outcome, TheRatePanelRestartsTimeAndRateOpensTheGamesStorePage) {
  play_level(2);
  at("/PopupCanvas").set_active(true);
  at("/PopupCanvas/RateUs").set_active(true);
  world().set_time_scale(0);
  gm().NoRate();
  EXPECT_EQ(world().time_scale(), 1.0f);
  EXPECT_FALSE(active(gm().RateUs));
  EXPECT_FALSE(active("/PopupCanvas"));
  // Declining must not open the store page; the single request counted below is rateUs's own.
  EXPECT_TRUE(world().app().links().requests().empty());
  gm().rateUs();
  EXPECT_EQ(world().app().links().requests().size(), 1u);
  EXPECT_TRUE(world().app().links().asked_for("market://details?id=com.familydays.game"));
}

TEST_F(Outcome, RatingFromTheSuccessPanelKeepsThePanelAndTheStoppedTime) {
  play_level(2);
  gm().LevelComplete();
  // The button and the stop of time fall about 5 s after the panel, so wait for both before
  // opening the question.
  seconds_until([&] { return active(gm().RateBtnInWin) && world().time_scale() == 0; });
  at("/PopupCanvas/RateUs").set_active(true);
  gm().rateUs();
  EXPECT_TRUE(world().app().links().asked_for("market://details?id=com.familydays.game"));
  EXPECT_FALSE(active(gm().RateUs));
  EXPECT_TRUE(active(gm().Win));  // the panel's buttons stay in reach
  // With the success panel up, answering the question must not restart time, unlike the case above
  // where the question stands alone.
  EXPECT_EQ(world().time_scale(), 0.0f);
  gm().NoRate();
  EXPECT_TRUE(active(gm().Win));
  EXPECT_EQ(world().time_scale(), 0.0f);
}

TEST(LevelProgress, UpdateLevelStoresTheNextLevelAndOnlyEverRaisesTheUnlockMark) {
  TypeRegistry types;
  types.add<CLProgress>("CLProgress");
  World world(types, test::with_memory_store());
  CLProgress& progress = world.create_object("P").add<CLProgress>();
  progress.UpdateLevel(keys::Level, 0);
  EXPECT_EQ(world.store().get(keys::Level), 1);
  EXPECT_EQ(world.store().get(keys::SavedLevel), 1);
  // Winning 7 stores 8 and raises the mark from 1 to 8; winning 2 then stores 3 but leaves the
  // mark at 8 and logs nothing.
  progress.UpdateLevel(keys::Level, 7);
  progress.UpdateLevel(keys::Level, 2);
  EXPECT_EQ(world.store().get(keys::Level), 3);
  EXPECT_EQ(world.store().get(keys::SavedLevel), 8);
  EXPECT_TRUE(world.log().contains("Proceed to Level 8"));
  EXPECT_FALSE(world.log().contains("Proceed to Level 3"));
}

}  // namespace
}  // namespace fd::level_flow_test

// The level controller's start-up, per-level set-up, instruction and info panels and start of play.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/store/store.h"
#include "game/core/level_rules.h"
#include "game/core/quest.h"
#include "game/core/stored_keys.h"
#include "game/core/win_statement.h"
#include "game/cutscenes/chat_box.h"
#include "game/player/in_app_purchase.h"
#include "tests/game/core/level_flow_world.h"

#include "engine/kits/car_controller.h"

namespace fd::level_flow_test {
namespace {

// Follows a level from opening to the start of play: the stored values read, the zone and family
// member set up, the instruction typed and the HUD brought in by OK. Start-up happens in the first
// frame after the scene is loaded, so stored values and scene data have to be changed before that
// frame to have an effect. Most tests leave this to open_level; two load the scene themselves to
// edit its lists in between. Waits are measured in game time and add up to the delays of the
// instruction panel.
class LevelStart : public LevelFlow {
 protected:
  // Both must be active for the panel to count as open, since it is shown together with its
  // canvas.
  bool panel_open() const { return active(gm().Instruction) && active("/PopupCanvas"); }
};

TEST_F(LevelStart, AnInstructionLevelSetsUpItsZoneObjectsAndFamilyAndHidesTheHud) {
  // Stored before the level opens, because the manager copies these values at start-up.
  ASSERT_TRUE(store().set(keys::TotalScore, 250));
  ASSERT_TRUE(store().set(keys::C_Num, 2));
  open_level(5);
  EXPECT_EQ(gm().Level, 5);
  EXPECT_EQ(gm().TotalScore, 250);
  EXPECT_EQ(label_text(gm().ScoreText), "250");
  EXPECT_EQ(gm().ControlNumber, 2);
  EXPECT_FALSE(GameManager::Run);
  EXPECT_EQ(world().time_scale(), 1.0f);
  // Exactly one zone may be on; two would put another level's objects into this one.
  for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(active(gm().LevelZones[size_t(i)]), i == 5) << "zone " << i;
  EXPECT_TRUE(active("/Extras/Level5Extra"));
  EXPECT_FALSE(active("/Extras/Level4Extra"));
  EXPECT_FALSE(active("/HUD/PlayModeGUI"));  // HUD hidden until play
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_TRUE(active(gm().StartView));

  // The controlled member is the father (selected index 0), placed at level 5's start pose.
  SceneObject& father = at("/Family/Father");
  EXPECT_EQ(father.position(), (Vec3{5, 0, 10}));
  EXPECT_NEAR(father.heading(), 50, 1e-3);
  EXPECT_EQ(father.tag(), "Player");
  EXPECT_TRUE(part<PlayerMove>(father).enabled());
  EXPECT_TRUE(part<PlayerInputControllerC>(father).enabled());
  EXPECT_TRUE(part<PlayerAnimationC>(father).enabled());
  EXPECT_EQ(part<RPGCamera>("/MainCamera").target, ObjectRef(father.id()));
  EXPECT_NEAR(part<RPGCamera>("/MainCamera").x, 50, 1e-3) << "play does not start from behind him";
  EXPECT_FALSE(part<PlayerMove>("/Family/Son").enabled());

  // The map shows for its first 0.1 s only.
  EXPECT_TRUE(active(gm().Map));
  // Just past the 0.1 s, so the map is already hidden, though it keeps its target for when play
  // shows it again.
  seconds(0.15f);
  EXPECT_FALSE(active(gm().Map));
  EXPECT_EQ(part<FakeMapController>("/HUD/Map").target, ObjectRef(father.id()));
}

TEST_F(LevelStart, OnlyLevelsWithoutAnOpeningTypeTheInstructionPanelByThemselves) {
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    open_level(level);
    // The panel takes 2 s to come up; the extra 0.1 s lets it appear without measuring the moment.
    seconds(2.1f);
    // The expected answer is read from the rules table itself, so a wrong flag there would pass
    // here; the written-out list below guards the opening levels against that.
    EXPECT_EQ(panel_open(), kLevelRules[size_t(level)].instructions_at_start);
  }
  // The opening levels are exactly these.
  for (int level : {0, 1, 3, 9, 11, 12, 13, 15}) EXPECT_FALSE(kLevelRules[size_t(level)].instructions_at_start);
}

TEST_F(LevelStart, AnOpeningLevelShowsNoPanelUntilItsCutSceneAsksForTheInstructions) {
  open_level(0);
  // More than twice the 2 s delay, so a panel that opened by itself would be seen.
  seconds(5);
  EXPECT_FALSE(panel_open());
  // Called here in place of the cut scene; the usual 2 s delay counts from this call.
  gm().LevelInstructions();
  EXPECT_NEAR(seconds_until([&] { return panel_open(); }), 2.0f, 0.02f);
}

TEST_F(LevelStart, TheInstructionTextIsTypedWithAClickPerCharacterAndOkFollowsIt) {
  open_level(2);  // "Do task 2." : 10 characters
  EXPECT_NEAR(seconds_until([&] { return panel_open(); }), 2.0f, 0.02f);
  EXPECT_EQ(label_text(gm().StatementText), "");
  // Typing begins 1 s after the panel opens, so at 1.02 s just the first character is there.
  seconds(1.02f);
  EXPECT_EQ(label_text(gm().StatementText), "D");
  // OK shows 1 s + 10 x 0.05 s + 0.4 s after the panel.
  const float ok = seconds_until([&] { return active(gm().OkButton); });
  // The 1.02 s already spent is added back: 1 + 10 x 0.05 + 0.4 = 1.9 s.
  EXPECT_NEAR(ok + 1.02f, 1.9f, 0.1f);
  EXPECT_EQ(label_text(gm().StatementText), "Do task 2.");
  EXPECT_EQ(played("typing"), 10);
  EXPECT_FALSE(active("/HUD/PlayModeGUI"));
}

TEST_F(LevelStart, AnEmptyInstructionShowsOkOnePointFourSecondsAfterThePanel) {
  // Through the level's text holder, as the scene author would leave it empty.
  Status st = world().load_scene_now("levelflow_main");
  ASSERT_TRUE(st);
  // Emptied after loading and before the first frame, which is when the manager starts up with it.
  world().find_first<Quest>(true)->LevelStatements[2].clear();
  ASSERT_TRUE(store().set(keys::Level, 2));
  frames(1);
  // The scene was not opened through open_level, so the fixture's pointer has to be set by hand.
  gm_ = world().find_first<GameManager>(true);
  seconds_until([&] { return panel_open(); });
  // The same sum with no characters: 1 + 0 x 0.05 + 0.4 = 1.4 s.
  EXPECT_NEAR(seconds_until([&] { return active(gm().OkButton); }), 1.4f, 0.05f);
  EXPECT_EQ(played("typing"), 0);
}

TEST_F(LevelStart, APerLevelListWithoutAnEntryForEachLevelIsReportedAndTheLevelStillOpens) {
  Status st = world().load_scene_now("levelflow_main");
  ASSERT_TRUE(st);
  // One list too short and one too long: a surplus is reported as well as a gap.
  world().find_first<Quest>(true)->LevelStatements.resize(19);
  world().find_first<WinStatement>(true)->LevelWinStatements.resize(25);
  ASSERT_TRUE(store().set(keys::Level, 5));
  Problems& problems = world().problems();
  problems.set_sink({});
  frames(1);
  EXPECT_TRUE(problems.contains("GameManager: Quest.LevelStatements has 19 entries"));
  EXPECT_TRUE(problems.contains("GameManager: WinStatement.LevelWinStatements has 25 entries"));
  // The position list was left as it was, so it must not be reported along with the other two.
  EXPECT_FALSE(problems.contains("levelPosition"));
  gm_ = world().find_first<GameManager>(true);
  EXPECT_TRUE(active(gm().LevelZones[5]));
}

TEST_F(LevelStart, TheInfoPanelCopiesTheTextTypedSoFarFreezesTheTypingAndOkResumesIt) {
  open_level(2);
  seconds_until([&] { return panel_open(); });
  seconds(1.16f);  // 1 s, then about four characters
  const std::string typed = label_text(gm().StatementText);
  ASSERT_GT(typed.size(), 1u);
  // The bounds make sure the text is caught part way; with none or all of it typed, the checks
  // below would prove nothing.
  ASSERT_LT(typed.size(), 10u);
  gm().LevelInfo();
  EXPECT_EQ(label_text(gm().InfoText), typed);
  EXPECT_TRUE(active(gm().Info));
  EXPECT_EQ(world().time_scale(), 0.0f);
  // Long enough to type the rest several times over if the typing ignored stopped time.
  seconds(3);
  EXPECT_EQ(label_text(gm().StatementText), typed);
  gm().InfoOk();
  EXPECT_FALSE(active(gm().Info));
  EXPECT_EQ(world().time_scale(), 1.0f);
  seconds_until([&] { return active(gm().OkButton); });
  EXPECT_EQ(label_text(gm().StatementText), "Do task 2.");
}

TEST_F(LevelStart, OkStartsPlayWithTheHudTheWalkingSetAndTheLevelsPlayObjects) {
  open_level(5);
  seconds_until([&] { return active(gm().OkButton); });
  // An odd value on purpose: OK has to set the scale to 1, not merely leave it alone.
  world().set_time_scale(0.5f);
  gm().StartOk();
  EXPECT_EQ(world().time_scale(), 1.0f);
  EXPECT_FALSE(active(gm().Instruction));
  EXPECT_FALSE(active("/PopupCanvas"));
  EXPECT_TRUE(active(gm().Map));
  EXPECT_TRUE(active("/HUD/PlayModeGUI"));
  EXPECT_TRUE(active(gm().Controls));
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_TRUE(active("/HUD/WalkButtons"));
  EXPECT_FALSE(active("/HUD/CarButtons"));
  EXPECT_TRUE(active("/PlayExtras/Level5Play"));
  // Another level's play objects stay off.
  EXPECT_FALSE(active("/PlayExtras/Level6Play"));
  EXPECT_EQ(played("buy"), 1);
}

TEST_F(LevelStart, LevelTwelveMakesTheMotherTheControlledMember) {
  InAppPurchase::ID = 1;  // the son was chosen on the selection screen
  open_level(12);
  SceneObject& mother = at("/Family/Mother");
  // The mother takes the place of the chosen member for this level, so the son must get neither
  // the controls nor the camera.
  EXPECT_EQ(gm().controlled(), &mother);
  EXPECT_TRUE(mother.active_self());
  EXPECT_EQ(mother.tag(), "Player");
  EXPECT_EQ(mother.position(), (Vec3{12, 0, 24}));
  EXPECT_TRUE(part<PlayerMove>(mother).enabled());
  EXPECT_EQ(part<RPGCamera>("/MainCamera").target, ObjectRef(mother.id()));
  EXPECT_FALSE(part<PlayerMove>("/Family/Son").enabled());
  EXPECT_EQ(gm().Player[0], ObjectRef(at("/Family/Father").id()));  // only the chosen entry changes
}

TEST_F(LevelStart, LevelSixteenStartsInTheCarWithoutPlacingAndDrivesAtOk) {
  open_level(16);
  SceneObject& father = at("/Family/Father");
  EXPECT_EQ(father.position(), Vec3{});  // not placed
  // Walking is off from the start, and the car can already be driven before OK: its controller is
  // on and its body is not kinematic.
  EXPECT_FALSE(part<PlayerMove>(father).enabled());
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_TRUE(active(gm().CarCamera));
  SceneObject& car = at("/Car");
  EXPECT_TRUE(part<CarController>(car).enabled());
  EXPECT_FLOAT_EQ(part<RigidBody>(car).drag, 0.05f);
  EXPECT_FALSE(part<RigidBody>(car).kinematic);

  seconds_until([&] { return active(gm().OkButton); });
  gm().StartOk();
  // The father is hidden at OK, when the driving set replaces the walking controls and the map
  // turns to the car.
  EXPECT_FALSE(father.active_self());  // in the car
  EXPECT_TRUE(active("/HUD/CarButtons"));
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_FALSE(active(gm().sprint));
  EXPECT_FALSE(active(gm().jump));
  EXPECT_TRUE(part(gm().DashboardCanvas).enabled());
  EXPECT_EQ(part<FakeMapController>("/HUD/Map").target, gm().Car);
}

TEST_F(LevelStart, PlayExtrasOfLevelsFourSevenAndNine) {
  open_level(4);
  // Shown by start-up already, without OK.
  EXPECT_TRUE(at("/Car/SitPlayer").active_self());

  open_level(7);
  gm().StartOk();
  for (const char* m : {"/Family/Son", "/Family/Daughter", "/Family/Mother"}) EXPECT_TRUE(part<CatchUs>(m).enabled()) << m;
  // The other three get the component switched on, but not the father, who is the one being
  // played.
  EXPECT_FALSE(part<CatchUs>("/Family/Father").enabled());

  open_level(9);
  gm().StartOk();
  // This level opens with a talk, so OK brings up neither joystick nor walking buttons.
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_FALSE(active("/HUD/WalkButtons"));
  auto* chat = at("/References").get<ChatBox>();
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->enabled());
  // Its level statements started: the talk's first line is up.
  EXPECT_TRUE(active("/References/DialogBox"));
  EXPECT_EQ(label_text(chat->Dialogtext), "Ready, son?");
}

TEST_F(LevelStart, AStoredLevelOutsideTheStoryOpensTheLevelSelection) {
  // One past the last level, which is what winning level 19 stores, then a negative number and one
  // far out of range.
  for (int level : {20, -1, 1000}) {
    SCOPED_TRACE(level);
    open_level(level);
    // The switch to the selection scene needs a frame to take effect.
    frames(1);
    EXPECT_EQ(world().scene_name(), "LevelSlector");
  }
}

TEST_F(LevelStart, TheStartViewFadesAwayInAboutAHundredFrames) {
  open_level(2);
  EXPECT_TRUE(active(gm().StartView));
  const float gone = seconds_until([&] { return !active(gm().StartView); });
  EXPECT_NEAR(gone, 100 * kFrame, 3 * kFrame);
}

}  // namespace
}  // namespace fd::level_flow_test

// The dialogue box on the level flow's References object (its level 9 talk: "Ready, son?", "Ready!").
#include <gtest/gtest.h>

#include "game/npc/nav_mesh_test.h"

#include "engine/nav/nav_agent.h"
#include "game/cutscenes/chat_box.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class Dialogue : public LevelFlow {
 protected:
  ChatBox& chat() const { return part<ChatBox>("/References"); }
  std::string line() const { return label_text(chat().Dialogtext); }
  bool next_shown() const { return active("/References/DialogBox/Next"); }
  bool close_shown() const { return active("/References/DialogBox/Close"); }
  bool box_shown() const { return active("/References/DialogBox"); }
  // Level 5 in play, with these talks and the box enabled (its first frame not yet run).
  void play_level5(std::vector<LevelTalk> talks) {
    open_level(5);
    gm().StartOk();
    chat().Lvl_Num[5].talk = std::move(talks);
    chat().set_enabled(true);
  }
  static Dialogues say(const char* text) { return Dialogues{.chat = text}; }
};

TEST_F(Dialogue, TheLevelNineTalkOpensAtPlayAndItsFirstFrameKeepsItGoingAtLineOne) {
  open_level(9);
  gm().StartOk();
  EXPECT_TRUE(box_shown());
  EXPECT_EQ(line(), "Ready, son?");
  EXPECT_EQ(chat().DialogNumber, 1);
  EXPECT_TRUE(next_shown());
  EXPECT_FALSE(close_shown());
  EXPECT_FALSE(active(gm().Joystick));
  frames(1);  // the box's first frame sets the same values again
  EXPECT_EQ(chat().DialogNumber, 1);
  chat().LevelStatements();  // the next button
  EXPECT_EQ(line(), "Ready!");
  EXPECT_FALSE(next_shown());
  EXPECT_TRUE(close_shown());
  chat().BoxOff();
  EXPECT_FALSE(box_shown());
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_EQ(chat().TalkNumber, 1);
  EXPECT_EQ(chat().DialogNumber, 0);
  EXPECT_FALSE(chat().enabled());
  // Neither line of this talk has AllowWin, so closing it must not end the level.
  EXPECT_FALSE(gm().outcome_started());
}

TEST_F(Dialogue, ABoxThatHadItsFirstFrameBeginsItsFirstTalkAtLineOneAndLaterTalksAtLineZero) {
  play_level5({LevelTalk{{say("a0"), say("a1"), say("a2")}}, LevelTalk{{say("b0"), say("b1")}}});
  frames(1);
  chat().LevelStatements();
  EXPECT_EQ(line(), "a1");
  EXPECT_TRUE(next_shown());
  chat().LevelStatements();
  EXPECT_EQ(line(), "a2");
  // Next past the last line changes nothing.
  chat().LevelStatements();
  EXPECT_EQ(line(), "a2");
  EXPECT_EQ(chat().DialogNumber, 2);
  EXPECT_TRUE(close_shown());
  // Closing resets DialogNumber to 0. Enabling the box again brings no second first frame to raise
  // it to 1, so the next talk starts with "b0".
  chat().BoxOff();
  chat().set_enabled(true);
  frames(1);  // its first frame does not come again
  chat().LevelStatements();
  EXPECT_EQ(line(), "b0");
}

TEST_F(Dialogue, AOneLineTalkGoesStraightToCloseAndLeavesTheWalkingControlsOn) {
  play_level5({LevelTalk{{say("Hi!")}}});
  chat().LevelStatements();
  EXPECT_EQ(line(), "Hi!");
  EXPECT_TRUE(box_shown());
  EXPECT_TRUE(close_shown());
  EXPECT_FALSE(next_shown());
  EXPECT_TRUE(active(gm().Joystick));
}

TEST_F(Dialogue, AWinningLineWinsOnCloseEvenInTheCarAndTheControlsGoAfterward) {
  Dialogues win = say("Well driven!");
  win.AllowWin = true;
  play_level5({LevelTalk{{win}}});
  chat().InCar = true;
  part(gm().DashboardCanvas).set_enabled(false);
  chat().LevelStatements();
  // Showing the line only notes the win in levelUp. The outcome starts when the box is closed.
  EXPECT_TRUE(chat().levelUp);
  EXPECT_FALSE(gm().outcome_started());
  chat().BoxOff();
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_FALSE(chat().InCar);
  EXPECT_TRUE(part(gm().DashboardCanvas).enabled());
  // An ordinary close brings the joystick back, as in the level 9 talk; after a winning one it
  // must stay hidden.
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_FALSE(active("/HUD/PlayModeGUI"));
}

TEST_F(Dialogue, ClosingStartsTheWalkersOnceAndShowsTheCheckPointOfTheLastLine) {
  // Starts with no talks because the last line needs the id of a check point that can only be
  // created once the level's world is loaded.
  play_level5({});
  SceneObject& son = at("/Family/Son");
  auto& agent = son.add<NavAgent>();
  agent.set_enabled(false);
  // Uses the walker the son already has, if there is one, so that the checks watch the component
  // that closing switches on.
  auto& walker = son.get<NavMeshTest>() ? *son.get<NavMeshTest>() : son.add<NavMeshTest>();
  walker.set_enabled(false);
  SceneObject& point = world().create_object("CheckPoint");
  point.set_active(false);
  Dialogues last = say("Off you go.");
  last.AfterTalkCheckPoint = point.id();
  chat().Lvl_Num[5].talk = {LevelTalk{{say("Kids!"), last}}, LevelTalk{{say("Again.")}}};
  chat().WalkAfterChat = true;
  // The empty first entry checks that closing passes over a null reference and still reaches the
  // son.
  chat().Models = {ObjectRef{}, son.id()};
  frames(1);
  // Undoes the first frame's 1, so that the talk runs from "Kids!" to the line that carries the
  // check point.
  chat().DialogNumber = 0;
  chat().LevelStatements();
  chat().LevelStatements();
  // Cleared so that the message looked for below can only come from the close.
  world().log().clear();
  chat().BoxOff();
  EXPECT_TRUE(agent.enabled());
  EXPECT_TRUE(walker.enabled());
  EXPECT_FALSE(chat().WalkAfterChat);
  EXPECT_TRUE(point.active_self());
  EXPECT_TRUE(world().log().contains("edr mar na"));
  // The next close starts nobody.
  agent.set_enabled(false);
  walker.set_enabled(false);
  chat().set_enabled(true);
  chat().LevelStatements();
  chat().BoxOff();
  EXPECT_FALSE(agent.enabled());
  EXPECT_FALSE(walker.enabled());
}

}  // namespace
}  // namespace fd::level_flow_test

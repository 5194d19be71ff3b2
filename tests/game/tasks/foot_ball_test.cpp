// The football: the goal count, one goal per kick, the kick's timings and reset, and the kicking spot.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/tasks/foot_ball.h"
#include "game/tasks/play_game.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class Football : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(6);
    gm().StartOk();
    SceneObject& hud = world().create_object("FootballHud");
    hud.add<Canvas>();
    kick_buttons = &world().create_object("KickControls", hud.id());
    goal_display = &world().create_object("Goal", hud.id());
    save_display = &world().create_object("Saved", hud.id());
    goal_display->set_active(false);
    save_display->set_active(false);
    Label& ins = world().create_object("Ins", hud.id()).add<Label>();
    for (const char* name : {"Aim", "CloseUp", "Flight"}) {
      SceneObject& cam = world().create_object(name);
      cam.set_active(std::string(name) == "Aim");
      cam.add<Camera>();
      cameras.push_back(cam.id());
    }
    keeper = &world().create_object("Keeper");
    keeper->set_rotation(Quat::euler(0, 90, 0));
    keeper_body = &world().create_object("KeeperBody", keeper->id());
    home = &world().create_object("BallHome");
    home->set_position({-30, 0.2f, -68});

    ball_object = &world().create_object("Ball");
    ball_object->set_tag("FootBall");
    ball_object->set_position({-30, 0.2f, -68});
    ball_object->add<RigidBody>().kinematic = true;
    ball = &ball_object->add<FootBall>();
    ball->Daughter = gm().Daughter;
    ball->Son = gm().Son;
    ball->KickControls = kick_buttons->id();
    ball->Cameras = cameras;
    ball->Ins = ins.id();
    ball->Win = goal_display->id();
    ball->Defended = save_display->id();
    ball->Keeper = keeper->id();
    ball->FootballPosition = home->id();

    SceneObject& spot_object = world().create_object("KickingSpot");
    spot = &spot_object.add<PlayGame>();
    spot->Controls = kick_buttons->id();
    spot->ft = ball->id();
    frames(1);
  }
  void contact(const char* tag) {
    SceneObject& other = world().create_object(tag);
    other.set_tag(tag);
    Collision c;
    c.other = other.id();
    c.other_tag = tag;
    world().dispatch_collision(ball_object->id(), c);
  }
  void stay(SceneObject& body) { world().dispatch_trigger(World::TriggerPhase::Stay, spot->object().id(), body.id()); }
  void leave(SceneObject& body) { world().dispatch_trigger(World::TriggerPhase::Exit, spot->object().id(), body.id()); }
  bool cam(size_t i) const { return active(cameras[i]); }
  std::string ins() const { return label_text(ball->Ins); }
  RigidBody& body() const { return must(ball_object->get<RigidBody>()); }

  SceneObject *kick_buttons, *goal_display, *save_display, *keeper, *keeper_body, *home, *ball_object;
  std::vector<ObjectRef> cameras;
  FootBall* ball;
  PlayGame* spot;
};

TEST_F(Football, TheLevelOpensWithFiveGoalsToScoreAndTheControlledMember) {
  EXPECT_EQ(ball->count, 5);
  EXPECT_EQ(ball->Player, ObjectRef(gm().controlled()->id()));
  EXPECT_EQ(ball->TotalChances, 8);
  EXPECT_EQ(goals_remaining_text(5), "5 Goals Remaining");
}

TEST_F(Football, EachKickCountsOneGoalHoweverOftenTheBallTouchesTheNet) {
  ball->FatherToSon();
  contact("Goal");
  contact("Goal");  // a bounce inside the net
  EXPECT_EQ(ball->count, 4);
  EXPECT_FALSE(ball->hit);
  EXPECT_TRUE(goal_display->active_self());
  // A ball rolling back into the net without a fresh kick shows the goal and counts nothing.
  goal_display->set_active(false);
  contact("Goal");
  EXPECT_TRUE(goal_display->active_self());
  EXPECT_EQ(ball->count, 4);
}

TEST_F(Football, ASaveFollowedByTheNetShowsTheGoalAndCountsIt) {
  ball->FatherToDaughter();
  contact("Defended");
  EXPECT_TRUE(save_display->active_self());
  EXPECT_EQ(ball->count, 5);
  contact("Goal");
  EXPECT_FALSE(save_display->active_self());
  EXPECT_TRUE(goal_display->active_self());
  EXPECT_EQ(ball->count, 4);
}

TEST_F(Football, TheFifthGoalWinsAndTheWinningShotLeavesThePitchAsItIs) {
  ball->count = 1;
  ball->FatherToDaughter();
  seconds(FootBall::kWindUp + 0.1f);
  EXPECT_FALSE(gm().outcome_started());
  contact("Goal");
  EXPECT_EQ(ball->count, 0);
  EXPECT_TRUE(gm().outcome_started());
  seconds(FootBall::kFlight + FootBall::kFadeDark + 0.5f);
  EXPECT_FALSE(goal_display->active_self());  // step 5 still hides the displays
  EXPECT_TRUE(cam(2));                        // but nothing is reset
  EXPECT_FALSE(body().kinematic);
  EXPECT_FALSE(active(gm().SuccessFailCam));  // level 6 keeps the outcome camera off
}

TEST_F(Football, AMissLeavesTheCountAndTheNextKickArmsAgain) {
  ball->FatherToSon();
  contact("Defended");
  seconds(FootBall::kWindUp + FootBall::kFlight + FootBall::kFadeDark + 0.1f);
  EXPECT_EQ(ball->count, 5);
  EXPECT_TRUE(ball->hit);  // still set from the missed kick, harmless: the next kick sets it anyway
  ball->FatherToSon();
  contact("Goal");
  EXPECT_EQ(ball->count, 4);
}

TEST_F(Football, AKickCutsTheCamerasOnItsTimingsAndResetsBallKeeperAndFather) {
  SceneObject& father = *gm().controlled();
  father.set_position({5, 0, 5});
  ball_object->set_position({-36, 0.2f, -66});
  keeper_body->set_local_position({1.2f, -0.3f, 0});
  keeper_body->set_rotation(Quat::euler(0, 0, -80));
  ball->FatherToDaughter();
  EXPECT_TRUE(ball->kicking());
  EXPECT_FALSE(kick_buttons->active_self());
  EXPECT_FALSE(body().kinematic);
  EXPECT_TRUE(!cam(0) && cam(1) && !cam(2));
  EXPECT_NEAR(seconds_until([&] { return cam(2); }), FootBall::kWindUp, 0.02f);
  EXPECT_FALSE(cam(1));
  // The fade starts at the end of the flight; the reset comes 1 s into it.
  EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), FootBall::kFlight, 0.02f);
  EXPECT_NEAR(seconds_until([&] { return cam(0); }), FootBall::kFadeDark, 0.02f);
  EXPECT_FALSE(cam(2));
  EXPECT_TRUE(kick_buttons->active_self());
  EXPECT_FALSE(ball->kicking());
  EXPECT_TRUE(body().kinematic);
  EXPECT_EQ(body().velocity, Vec3::zero());
  EXPECT_NEAR(distance(ball_object->position(), home->position()), 0, 1e-4f);
  EXPECT_NEAR(distance(keeper_body->local_position(), Vec3::zero()), 0, 1e-4f);
  EXPECT_NEAR(keeper_body->heading(), 90, 0.01f);
  EXPECT_NEAR(distance(father.position(), obj(gm().levelPosition[6])->position()), 0, 1e-3f);
  EXPECT_EQ(ins(), "5 Goals Remaining");
}

TEST_F(Football, ASecondPressDuringAKickDoesNotStartAnother) {
  ball->FatherToDaughter();
  seconds(0.5f);
  ball->FatherToSon();
  seconds(FootBall::kWindUp + FootBall::kFlight + FootBall::kFadeDark);
  EXPECT_TRUE(cam(0));
  // Had a second sequence run, it would cut to its flight camera 0.5 s after the first reset.
  seconds(1);
  EXPECT_TRUE(cam(0) && !cam(2));
}

TEST_F(Football, TheSpotShowsTheButtonsOnlyWhilePlayerAndBallAreOnIt) {
  SceneObject& father = *gm().controlled();
  stay(father);
  frames(1);
  EXPECT_FALSE(kick_buttons->active_self());  // the ball is not on the spot yet
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_TRUE(obj(gm().LevelZones[6])->child(0)->active_self());
  stay(*ball_object);
  frames(1);
  EXPECT_TRUE(kick_buttons->active_self());
  EXPECT_EQ(ins(), "Pass the Ball to Your Daughter");
  // Leaving with the player hides the buttons from the next frame on, though the ball stays.
  leave(father);
  EXPECT_TRUE(kick_buttons->active_self());
  frames(1);
  EXPECT_FALSE(kick_buttons->active_self());
  // The ball's own kick hides them through its wind-up, while it still lies on the spot.
  stay(father);
  ball->FatherToSon();
  frames(1);
  EXPECT_FALSE(kick_buttons->active_self());
}

TEST_F(Football, ThePassInstructionNamesTheChildWhoGetsThePass) {
  SceneObject& father = *gm().controlled();
  const auto on_spot = [&] {
    stay(father);
    stay(*ball_object);
    frames(1);
  };
  const auto whole_kick = [&] { seconds(FootBall::kWindUp + FootBall::kFlight + FootBall::kFadeDark + 0.1f); };
  on_spot();
  EXPECT_EQ(ins(), "Pass the Ball to Your Daughter");  // before any pass
  // Goals scored must not change whom the text names: only the pass itself does. A son's pass after
  // the first goal, then two more to the daughter (where the count alone would have said "son").
  const struct { bool to_son; bool scores; const char* text; } kicks[] = {
      {false, true, "Pass the Ball to Your Daughter"},
      {true, true, "Pass the Ball to Your Son"},
      {true, false, "Pass the Ball to Your Son"},
      {false, true, "Pass the Ball to Your Daughter"},
      {false, true, "Pass the Ball to Your Daughter"},
  };
  int goals = 0;
  for (const auto& k : kicks) {
    if (k.to_son) ball->FatherToSon(); else ball->FatherToDaughter();
    frames(1);
    EXPECT_EQ(ins(), k.text) << "during the shot, after " << goals << " goals";
    if (k.scores) {
      contact("Goal");
      ++goals;
    }
    whole_kick();
    on_spot();
    EXPECT_EQ(ins(), k.text) << "back on the spot, after " << goals << " goals";
  }
  EXPECT_EQ(ball->count, 5 - goals);
}

}  // namespace
}  // namespace fd::level_flow_test

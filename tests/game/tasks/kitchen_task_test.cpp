// The task point: its two waves, the carry pose between levels, tasks done from the car, the
// walkers it sends with and without a talk, and the clip it plays.
#include <gtest/gtest.h>

#include "game/tasks/kitchen_task.h"
#include "tests/game/tasks/kitchen_world.h"

namespace fd::level_flow_test {
namespace {

// A task point is walked into by hand and followed through its two waves of switching, which are
// timed from the arrival. The arrival itself hides the joystick, ends a carry pose where the level
// asks for it, opens a talk and sends the walkers. An open talk holds back the walkers and the
// joystick or dashboard until its box is closed, so the talk tests step through the lines and then
// call BoxOff().
class TaskPoint : public Household {
 protected:
  // Both delays count from the arrival, not one after the other. The marker is added so that a
  // test can see the arrival switch it off.
  KitchenTask& task(float wait, float late) {
    KitchenTask& t = point<KitchenTask>("TaskPoint");
    t.object().add<MapMarker>();
    t.waitTime = wait;
    t.LateWaitTime = late;
    return t;
  }
};

TEST_F(TaskPoint, BothWavesSwitchTheirListsAtTheirTimesAndTheJoystickComesBackWithTheSecond) {
  open(1);
  KitchenTask& t = task(1, 2.5f);
  // Nothing here assigns these two; the task found them itself in the frame that point() runs.
  EXPECT_EQ(t.GM, Ref<GameManager>(gm().id()));
  EXPECT_EQ(t.Ref, Ref<Reference>(reference_->id()));
  SceneObject& on1 = thing("On1", false);
  SceneObject& off1 = thing("Off1", true);
  SceneObject& on2 = thing("On2", false);
  SceneObject& off2 = thing("Off2", true);
  // The empty second entry must be skipped without stopping the wave.
  t.EnableObjects = {on1.id(), {}};
  t.DisableObject = {off1.id()};
  t.LateEnableObjects = {on2.id()};
  t.LateDisableObject = {off2.id()};
  enter(t, player());
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_FALSE(must(t.get_component<MapMarker>()).enabled());
  EXPECT_NEAR(seconds_until([&] { return on1.active_self(); }), 1.0f, 0.02f);
  EXPECT_FALSE(off1.active_self());
  EXPECT_TRUE(on2.active_self() == false && off2.active_self());
  EXPECT_FALSE(active(gm().Joystick));
  // The late wave is due 2.5 seconds after the arrival and 1 has gone, which leaves 1.5.
  EXPECT_NEAR(seconds_until([&] { return on2.active_self(); }), 1.5f, 0.02f);
  EXPECT_FALSE(off2.active_self());
  EXPECT_TRUE(active(gm().Joystick));
  // The point stays: a second arrival runs the whole task again.
  on1.set_active(false);
  enter(t, player());
  seconds(1.05f);
  EXPECT_TRUE(on1.active_self());
}

TEST_F(TaskPoint, WavesOfNoDelayActOnTheNextFrameNotInsideTheArrival) {
  open(1);
  KitchenTask& t = task(0, 0);
  SceneObject& on = thing("On", false);
  SceneObject& late = thing("Late", false);
  t.EnableObjects = {on.id()};
  t.LateEnableObjects = {late.id()};
  enter(t, player());
  // Even with delays of 0 the lists must not change inside the trigger call; the next frame
  // switches both waves.
  EXPECT_FALSE(on.active_self());
  EXPECT_FALSE(late.active_self());
  frames(1);
  EXPECT_TRUE(on.active_self());
  EXPECT_TRUE(late.active_self());
}

TEST_F(TaskPoint, BodiesNotTaggedPlayerDoNothing) {
  open(1);
  KitchenTask& t = task(0, 0);
  SceneObject& on = thing("On", false);
  t.EnableObjects = {on.id()};
  SceneObject& stranger = thing("Stranger", true);
  stranger.set_tag("OtherPlayers");
  enter(t, stranger);
  frames(2);
  EXPECT_FALSE(on.active_self());
  EXPECT_TRUE(active(gm().Joystick));
}

// Pairs a level with whether the two-handed pose is still on after the arrival.
struct TrayCase {
  int level;
  bool kept;
};

class TrayRule : public TaskPoint, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayRule, TheTwoHandedCarryPoseSurvivesATaskOnlyInLevelsTwoAndFive) {
  open(GetParam().level);
  KitchenTask& t = task(0, 0);
  anim_of(player()).set_bool("tray", true);
  anim_of(player()).set_bool("OneHand", true);
  enter(t, player());
  // Read before any frame runs: the pose is settled in the arrival itself, not by a wave.
  EXPECT_EQ(param(player(), "tray"), GetParam().kept);
  EXPECT_TRUE(param(player(), "OneHand"));  // only the two-handed pose is ended
}

INSTANTIATE_TEST_SUITE_P(Levels, TrayRule,
                         ::testing::Values(TrayCase{1, false}, TrayCase{2, true}, TrayCase{4, false}, TrayCase{5, true},
                                           TrayCase{14, false}));

TEST_F(TaskPoint, ATaskDoneFromTheCarBrakesItForTwoSecondsAndGivesTheDashboardBack) {
  open(5);
  gm().CarControls();
  KitchenTask& t = task(0.5f, 0.5f);
  t.OnCar = true;
  SceneObject& car = at("/Car");
  // The task answers to the "Player" tag, so while driving it is the car that has to carry it.
  car.set_tag("Player");
  enter(t, car);
  // A drag of 6 is the brake, put on with the first wave at 0.5 seconds. It lasts 2 seconds, so
  // the car is free again, at 0.05, about 2.5 seconds after the arrival.
  EXPECT_NEAR(seconds_until([&] { return car_body().drag == 6; }), 0.5f, 0.02f);
  EXPECT_FALSE(dashboard().enabled());
  EXPECT_NEAR(seconds_until([&] { return car_body().drag < 1; }), 2.0f, 0.02f);
  EXPECT_FLOAT_EQ(car_body().drag, 0.05f);
  EXPECT_TRUE(dashboard().enabled());
}

TEST_F(TaskPoint, WhileATalkInTheCarIsOpenTheDashboardWaitsForItsClose) {
  open(5);
  give_talk(2);
  gm().CarControls();
  KitchenTask& t = task(0, 0);
  t.OnCar = true;
  t.Dialogue = true;
  chat().InCar = true;
  SceneObject& car = at("/Car");
  car.set_tag("Player");
  enter(t, car);
  EXPECT_TRUE(talk_open());
  // Past the 2 seconds of braking: the car is released on time, but the dashboard stays off
  // because the talk is still open.
  seconds(2.1f);
  EXPECT_FLOAT_EQ(car_body().drag, 0.05f);
  EXPECT_FALSE(dashboard().enabled());
  // Steps to the second and last line, after which closing the box gives the dashboard back.
  chat().LevelStatements();
  chat().BoxOff();
  EXPECT_TRUE(dashboard().enabled());
}

TEST_F(TaskPoint, WithoutATalkTheWalkersSetOffAtOnceAndALaterTalkDoesNotSendThemAgain) {
  open(2);
  give_talk(1);
  SceneObject& son = walker("/Family/Son");
  SceneObject& chair = thing("Chair", true);
  KitchenTask& t = task(0, 0.5f);
  t.WalkAfterTalk = true;
  // The second entry names neither walker nor destination and must be passed over.
  t.WalkModels = {AIWalk{son.id(), chair.id()}, AIWalk{}};
  enter(t, player());
  EXPECT_TRUE(walking(son));
  EXPECT_EQ(must(son.get<NavMeshTest>()).Destination, chair.id());
  // Left unset, because this flag would make the close of any later talk start the same walkers
  // again.
  EXPECT_FALSE(chat().WalkAfterChat);
  seconds(0.6f);
  EXPECT_TRUE(active(gm().Joystick));
  // He has arrived; an unrelated talk later in the level leaves him sitting.
  must(son.get<NavAgent>()).set_enabled(false);
  must(son.get<NavMeshTest>()).set_enabled(false);
  chat().LevelStatements();
  chat().BoxOff();
  EXPECT_FALSE(walking(son));
}

TEST_F(TaskPoint, WithATalkTheWalkersWaitForItsCloseAndTheJoystickStaysHiddenUntilThen) {
  open(2);
  give_talk(2);
  SceneObject& son = walker("/Family/Son");
  SceneObject& daughter = walker("/Family/Daughter");
  SceneObject& chair_a = thing("ChairA", true);
  SceneObject& chair_b = thing("ChairB", true);
  KitchenTask& t = task(0, 0.5f);
  t.Dialogue = true;
  t.WalkAfterTalk = true;
  t.WalkModels = {AIWalk{son.id(), chair_a.id()}, AIWalk{daughter.id(), chair_b.id()}};
  enter(t, player());
  EXPECT_TRUE(talk_open());
  EXPECT_EQ(chat().DialogNumber, 1);
  EXPECT_TRUE(chat().WalkAfterChat);
  // Stops the test here if the list is short, since the next lines index into it.
  ASSERT_GE(chat().Models.size(), 2u);
  EXPECT_EQ(chat().Models[0], son.id());
  EXPECT_EQ(chat().Models[1], daughter.id());
  // The destination is handed over at the arrival, while the walker itself stays off until the
  // talk closes.
  EXPECT_EQ(must(daughter.get<NavMeshTest>()).Destination, chair_b.id());
  EXPECT_FALSE(walking(son));
  // Twice the late delay of 0.5, so without an open talk the joystick would be back by now.
  seconds(1);
  EXPECT_FALSE(active(gm().Joystick));
  chat().LevelStatements();
  chat().BoxOff();
  EXPECT_TRUE(walking(son));
  EXPECT_TRUE(walking(daughter));
  EXPECT_TRUE(active(gm().Joystick));
}

TEST_F(TaskPoint, ADialogueTaskWithNoLineLeftIsReportedAndActsAsOneWithoutATalk) {
  open(2);  // level 2 has no talk in the fixture
  std::vector<std::string> problems;
  world().problems().set_sink([&](const std::string& p) { problems.push_back(p); });
  SceneObject& son = walker("/Family/Son");
  KitchenTask& t = task(0, 0.5f);
  t.Dialogue = true;
  t.WalkAfterTalk = true;
  t.WalkModels = {AIWalk{son.id(), player().id()}};
  enter(t, player());
  // With no line to show, no box will ever close, so walkers left waiting would never set off.
  // They start on the arrival instead.
  EXPECT_TRUE(walking(son));
  EXPECT_FALSE(chat().WalkAfterChat);
  seconds(0.6f);
  EXPECT_TRUE(active(gm().Joystick));
  ASSERT_EQ(problems.size(), 1u);
  // Looks for a part of the message, so the words around it may change.
  EXPECT_NE(problems[0].find("no talk of this level was left"), std::string::npos);
}

TEST_F(TaskPoint, TheTaskClipPlaysOnTheArrivalWithRootMotionUntilTheSecondWave) {
  open(1);
  KitchenTask& t = task(0, 1);
  t.TaskAnim.name = "Cooking";
  SceneObject& stove = thing("StandAt", true);
  stove.set_position({3, 0, 4});
  stove.set_rotation(Quat::from_heading(90));
  t.StandAt = stove.id();
  enter(t, player());
  frames(1);
  EXPECT_EQ(anim_of(player()).state, "Cooking");
  EXPECT_TRUE(anim_of(player()).root_motion);
  EXPECT_NEAR(player().position().x, 3, 1e-4);
  EXPECT_NEAR(player().heading(), 90, 1e-3);
  // With the frame above this goes past the late delay of 1 second, when root motion is switched
  // off again.
  seconds(1);
  EXPECT_FALSE(anim_of(player()).root_motion);
  EXPECT_EQ(anim_of(player()).state, "Cooking");  // the clip goes on until the member walks off
}

TEST_F(TaskPoint, TheFadeStartsOnArrivalWhenAsked) {
  open(1);
  KitchenTask& t = task(0, 0);
  t.fade = true;
  // Checked first, so that the image found active later is known to come from the arrival.
  EXPECT_FALSE(active(gm().f_Image));
  enter(t, player());
  frames(2);
  EXPECT_TRUE(active(gm().f_Image));
}

}  // namespace
}  // namespace fd::level_flow_test

// The school's tests: the test room's doorway, the revision board, the projector quiz and the fruit
// test, on the level-flow scene with the real level controller, answered through real buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/draw/texture_bank.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/stored_keys.h"
#include "game/tasks/fruit_test.h"
#include "game/tasks/prepare_test.h"
#include "game/tasks/quiz_session.h"
#include "game/tasks/start_test.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Checks four school tasks by building their objects in code, setting them off with a trigger
// event, a button click or a direct call, and stepping simulated time until the change shows. The
// shared SetUp opens and starts level 11; the board, quiz and fruit fixtures then fill their
// component's lists while its panel is still inactive, and only afterwards switch it on and run a
// frame. Results are read from the component's fields, the objects' active flags and the level
// controller's outcome. Waits add up, since a seconds_until goes on from where the last wait
// ended.
class SchoolTests : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    world().add_system<UiSystem>(world(), textures_);
    open_level(11);
    gm().StartOk();
    frames(1);
  }
  SceneObject& make(const char* name, bool active = false, ObjectId parent = {}) {
    SceneObject& o = world().create_object(name, parent);
    o.set_active(active);
    return o;
  }
  // A button that calls `ops` of the component `target` in order, with an animation controller the
  // quiz switches on.
  SceneObject& button(const char* name, Component& target, std::vector<std::pair<std::string, std::string>> ops) {
    SceneObject& o = make(name, true, target.object().id());
    Button& b = o.add<Button>();
    // The order of ops matters to the quiz. A button of question 1 first sends IndexNumber "1" and
    // then AnswerGiven "true", so the answer lands on question 1 and not on whichever question was
    // picked before.
    for (auto& [op, arg] : ops) b.on_click.push_back({target.object().id(), std::string(target.type().name), op, arg});
    // Off from the start, so animating() turns true only once something has switched the
    // controller on.
    o.add<AnimationController>().set_enabled(false);
    return o;
  }
  void press(SceneObject& o) const { part<Button>(o).click(); }
  bool animating(SceneObject& o) const { return part<AnimationController>(o).enabled(); }
  bool locked(SceneObject& o) const { return !part<Button>(o).interactable; }
  // Reads the object's own flag and ignores its parents, so a child left switched on still counts
  // as shown under a hidden panel.
  bool shown(ObjectRef ref) const { return at(ref).active_self(); }

  TextureBank textures_;
};

// ---- the test room's doorway ----------------------------------------------------------------------

TEST_F(SchoolTests, WalkingIntoTheTestRoomFadesSwitchesToItsCameraOnceAndShowsTheProjectorLast) {
  SceneObject& door = make("TestRoomDoor", true);
  door.add<Collider>().is_trigger = true;
  auto& entry = door.add<StartTest>();
  SceneObject& room_camera = make("RoomCamera");
  SceneObject& projector = make("Projector");
  SceneObject& desk = make("Desk", true);
  entry.SceneCamera = room_camera.id();
  entry.ProjectorTest = projector.id();
  entry.Disables = {door.id(), desk.id()};
  frames(1);
  SceneObject& member = *gm().controlled();
  SceneObject& teacher = make("Teacher", true);
  teacher.set_tag("Teachers");

  // The 3 s wait that follows is longer than the 2 s a member needs to reach the camera switch, so
  // a sequence wrongly started by the teacher would show up in the main camera check.
  world().dispatch_trigger(World::TriggerPhase::Enter, door.id(), teacher.id());
  seconds(3);
  EXPECT_FALSE(active(gm().f_Image));
  EXPECT_TRUE(active(gm().MainCamera)) << "a teacher walking in starts nothing";

  world().dispatch_trigger(World::TriggerPhase::Enter, door.id(), member.id());
  // The expected values are gaps between steps. Counted from the member's entry, the fade image
  // comes at 1 s, the room camera at 2 s and the projector at 6 s.
  EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), 1, 0.02f);
  EXPECT_NEAR(seconds_until([&] { return active(room_camera.id()); }), 1, 0.02f);
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(door.active_self());
  EXPECT_FALSE(desk.active_self());
  // Its own object is hidden, yet the projector still comes, 4 s after the camera switch.
  EXPECT_NEAR(seconds_until([&] { return projector.active_self(); }), 4, 0.02f);
}

// ---- the revision board ---------------------------------------------------------------------------

class RevisionBoard : public SchoolTests {
 protected:
  void SetUp() override {
    SchoolTests::SetUp();
    SceneObject& root = make("Board");
    board = &root.add<PrepareTest>();
    for (int i = 0; i < 3; ++i) board->Question.push_back(make(("Q" + std::to_string(i)).c_str(), false, root.id()).id());
    for (const char* stage : {"Text", "Arrow", "Button"}) board->ClickToGo.push_back(make(stage, false, root.id()).id());
    root.set_active(true);
    frames(1);  // its first frame
  }
  // Declaring shown(size_t) hides the base class's shown(ObjectRef), hence the qualified call.
  bool shown(size_t question) const { return SchoolTests::shown(board->Question[question]); }
  int shown_count() const {
    int n = 0;
    for (size_t i = 0; i < board->Question.size(); ++i) n += shown(i);
    return n;
  }
  // The index follows the order in which SetUp filled ClickToGo: 0 is the text, 1 the arrow and 2
  // the button.
  bool stage(size_t s) const { return SchoolTests::shown(board->ClickToGo[s]); }
  bool any_stage() const { return stage(0) || stage(1) || stage(2); }
  PrepareTest* board = nullptr;
};

// Counted from the board's first frame, the question comes at 1 s, the text at 2 s, the arrow at
// 2.5 s and the button at 3 s. The checks between the waits prove that no stage comes early.
TEST_F(RevisionBoard, OpensOnTheOutcomeCameraWithTheFirstQuestionAndItsPromptInThreeStages) {
  EXPECT_TRUE(active(gm().SuccessFailCam));
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_NEAR(seconds_until([&] { return shown(0); }, 3), 1, 0.02f);
  EXPECT_FALSE(any_stage());
  EXPECT_NEAR(seconds_until([&] { return stage(0); }, 3), 1, 0.02f);
  EXPECT_FALSE(stage(1));
  EXPECT_NEAR(seconds_until([&] { return stage(1); }, 3), 0.5f, 0.02f);
  EXPECT_FALSE(stage(2));
  EXPECT_NEAR(seconds_until([&] { return stage(2); }, 3), 0.5f, 0.02f);
}

TEST_F(RevisionBoard, NextGoesOnWithAFreshPromptButTheLastQuestionGetsNoneAndStays) {
  // Just past 3 s, when the opening prompt is complete. The check after NextQuestion therefore
  // sees a full prompt being taken away.
  seconds(3.1f);
  board->NextQuestion();
  EXPECT_EQ(board->QuestionNo, 1);
  EXPECT_EQ(shown_count(), 0);
  EXPECT_FALSE(any_stage()) << "the prompt goes at once";
  EXPECT_NEAR(seconds_until([&] { return shown(1); }, 3), 1, 0.02f);
  // Two seconds after the question: 1 s to the text, then 0.5 s each to the arrow and the button.
  EXPECT_NEAR(seconds_until([&] { return stage(2); }, 3), 2, 0.02f);

  board->NextQuestion();  // onto the last one
  seconds(1.05f);
  EXPECT_TRUE(shown(2));
  // A prompt would be complete 2 s after its question, so 3 s is enough to show that none is
  // coming.
  seconds(3);
  EXPECT_FALSE(any_stage()) << "the last question has no prompt";

  board->NextQuestion();  // on the last one: it goes and comes back alone
  // With three questions the index stops at 2 and never runs past the end of Question.
  EXPECT_EQ(board->QuestionNo, 2);
  EXPECT_FALSE(shown(2));
  EXPECT_NEAR(seconds_until([&] { return shown(2); }, 3), 1, 0.02f);
  seconds(3);
  EXPECT_FALSE(any_stage());
  EXPECT_EQ(shown_count(), 1);
}

TEST_F(RevisionBoard, AllAgainStartsOverFromTheFirstAndReadyWinsWithNothingLeftToShow) {
  seconds(3.1f);
  board->NextQuestion();
  seconds(1.1f);
  // Only 1.1 s after the previous call, so question 1 is up but its prompt, whose text is due at 2
  // s, is still pending.
  board->NextQuestion();
  seconds(1.1f);
  ASSERT_TRUE(shown(2));
  board->AllQuestionsAgain();
  EXPECT_EQ(board->QuestionNo, 0);
  EXPECT_EQ(shown_count(), 0);
  EXPECT_NEAR(seconds_until([&] { return shown(0); }, 3), 1, 0.02f);
  EXPECT_NEAR(seconds_until([&] { return stage(0); }, 3), 1, 0.02f);

  board->NextQuestion();  // question 1 and its prompt are on their way
  board->ReadyForTest();
  EXPECT_FALSE(board->object().active_self());
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_GT(seconds_until([&] { return active(gm().Win); }, 4), 0);
  // The board itself is hidden by now, but shown() looks at the questions' own flags, so a delayed
  // step that still ran during the wait would be caught here.
  EXPECT_EQ(shown_count(), 0) << "no question comes back over the success panel";
  EXPECT_FALSE(any_stage());
}

// ---- the projector quiz ---------------------------------------------------------------------------

class ProjectorQuiz : public SchoolTests {
 protected:
  // The test's view of one quiz record: rows[q] points at the objects whose ids are stored in
  // quiz->QQ[q], so the two lists must be filled in the same order.
  struct Row {
    SceneObject* right = nullptr;
    std::vector<SceneObject*> wrong;
    SceneObject* hint = nullptr;
  };
  void SetUp() override {
    SchoolTests::SetUp();
    SceneObject& panel = make("Quiz");
    quiz = &panel.add<QuizSession>();
    for (int q = 0; q < 3; ++q) {
      const std::string n = std::to_string(q);
      Row row;
      row.right = &button(("Right" + n).c_str(), *quiz, {{"IndexNumber", n}, {"AnswerGiven", "true"}});
      for (int w = 0; w < 2; ++w) {
        row.wrong.push_back(&button(("Wrong" + n + std::to_string(w)).c_str(), *quiz, {{"IndexNumber", n}, {"AnswerGiven", "false"}}));
      }
      row.hint = &button(("Hint" + n).c_str(), *quiz, {{"IndexNumber", n}, {"GiveIdea", ""}});
      QuizQuestions record;
      record.RightButton = row.right->id();
      for (SceneObject* w : row.wrong) record.WrongButtons.push_back(w->id());
      record.IdeaButton = row.hint->id();
      quiz->QQ.push_back(record);
      rows.push_back(row);
    }
    panel.set_active(true);
    frames(1);
  }
  // Needs all three answers locked and the hint hidden. A false result therefore means the locking
  // is not complete, not that nothing has been locked.
  bool solved(const Row& r) const {
    return locked(*r.right) && locked(*r.wrong[0]) && locked(*r.wrong[1]) && !r.hint->active_self();
  }
  QuizSession* quiz = nullptr;
  std::vector<Row> rows;
};

TEST_F(ProjectorQuiz, AWrongAnswerPlaysAtOnceAndLightsTheHintButOnlyASecondToTheSameQuestionFails) {
  press(*rows[0].wrong[1]);
  EXPECT_TRUE(animating(*rows[0].wrong[1])) << "the pressed button's feedback plays at once";
  EXPECT_FALSE(animating(*rows[0].wrong[0]));
  EXPECT_NEAR(seconds_until([&] { return animating(*rows[0].hint); }, 2), 0.5f, 0.02f);
  // With the next press this makes three wrong answers, one on each question. They must not add up
  // to a failure, because the count is kept per question in WrongCounter.
  press(*rows[1].wrong[0]);
  press(*rows[2].wrong[0]);
  seconds(1);
  EXPECT_TRUE(animating(*rows[1].hint));
  EXPECT_TRUE(animating(*rows[2].hint));
  EXPECT_FALSE(gm().outcome_started()) << "one wrong answer on each question never fails";

  press(*rows[1].wrong[1]);
  // The failure is bracketed: not yet at 0.45 s after the second wrong answer, but there at 0.55
  // s.
  seconds(0.45f);
  EXPECT_FALSE(gm().outcome_started());
  seconds(0.1f);
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_FALSE(quiz->object().active_self());
  EXPECT_GT(seconds_until([&] { return active(gm().Loose); }, 4), 0);
  EXPECT_FALSE(active(gm().Win));
}

TEST_F(ProjectorQuiz, ARightAnswerLocksItsQuestionOnceAndEveryQuestionRightWins) {
  press(*rows[1].right);
  press(*rows[1].right);  // a second tap before the lock counts nothing twice
  EXPECT_TRUE(animating(*rows[1].right));
  // Brackets the lock between 0.35 s and 0.45 s after the press.
  seconds(0.35f);
  EXPECT_FALSE(solved(rows[1]));
  seconds(0.1f);
  EXPECT_TRUE(solved(rows[1]));
  EXPECT_FALSE(locked(*rows[0].right));
  // Had both taps counted, this would be 2, and the next right answer would bring the count to 3
  // with question 2 still open.
  EXPECT_EQ(quiz->SolvedQuestions, 1);

  press(*rows[0].right);
  seconds(0.5f);
  EXPECT_EQ(quiz->SolvedQuestions, 2);
  EXPECT_FALSE(gm().outcome_started()) << "a question is still open";
  press(*rows[2].right);
  seconds(0.5f);
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_FALSE(quiz->object().active_self());
  EXPECT_GT(seconds_until([&] { return active(gm().Win); }, 4), 0);
}

// The three presses leave 2 as the last index sent, before the delayed steps run. A step that
// looked up the index only then would lock or mark question 2 instead of its own, so each must
// keep the index it was pressed with.
TEST_F(ProjectorQuiz, EachDelayedStepActsOnTheQuestionWhoseButtonWasPressed) {
  press(*rows[0].right);
  press(*rows[1].wrong[0]);  // another question's button, before the first answer's step runs
  press(*rows[2].hint);
  seconds(1);
  EXPECT_TRUE(solved(rows[0]));
  EXPECT_FALSE(locked(*rows[1].right));
  EXPECT_EQ(quiz->QQ[0].WrongCounter, 0);
  EXPECT_EQ(quiz->QQ[1].WrongCounter, 1);
  EXPECT_TRUE(animating(*rows[2].wrong[0]) && animating(*rows[2].wrong[1]));
  // The hint pressed was question 2's, so question 1's other wrong answer stays unmarked.
  EXPECT_FALSE(animating(*rows[1].wrong[1]));
}

TEST_F(ProjectorQuiz, AHintHidesItselfMarksTheWrongAnswersAndCostsTwentyEvenIntoDebt) {
  gm().TotalScore = 15;
  Canvas* popup = world().get(gm().PopupCanvas);
  ASSERT_NE(popup, nullptr);
  // Switched on by hand, so that finding it inactive at the end proves the hint closed it.
  popup->object().set_active(true);
  press(*rows[0].hint);
  EXPECT_FALSE(rows[0].hint->active_self());
  seconds(0.15f);
  EXPECT_FALSE(animating(*rows[0].wrong[0]));
  seconds(0.1f);
  EXPECT_TRUE(animating(*rows[0].wrong[0]) && animating(*rows[0].wrong[1]));
  EXPECT_FALSE(animating(*rows[0].right));
  // 15 - 20 = -5: the score is not held at zero, and the stored value and the label must agree
  // with it.
  EXPECT_EQ(gm().TotalScore, -5);
  EXPECT_EQ(store().get(keys::TotalScore), -5);
  EXPECT_EQ(label_text(gm().ScoreText), "-5");
  EXPECT_FALSE(active(gm().PopupCanvas));
}

// ---- the fruit test -------------------------------------------------------------------------------

class FruitSheets : public SchoolTests {
 protected:
  void SetUp() override {
    SchoolTests::SetUp();
    SceneObject& panel = make("Fruit");
    test = &panel.add<FruitTest>();
    for (int i = 0; i < 4; ++i) {
      test->TestNumber.push_back(make(("N" + std::to_string(i)).c_str(), false, panel.id()).id());
      test->TestSheet.push_back(make(("S" + std::to_string(i)).c_str(), false, panel.id()).id());
    }
    test->Sheetobj = make("Holder", false, panel.id()).id();
    SceneObject& right = make("RightLine", false, panel.id());
    test->Right = right.add<Label>().id();
    SceneObject& wrong = make("WrongLine", false, panel.id());
    test->Wrong = wrong.add<Label>().id();
    panel.set_active(true);
    frames(1);
  }
  // True only while the sheet and its number are both visible.
  bool sheet(size_t i) const { return shown(test->TestSheet[i]) && shown(test->TestNumber[i]); }
  // Right and Wrong refer to label components, so the visibility is read from the object that
  // carries the label.
  bool line_shown(Ref<Label> l) const { return part(l).object().active_self(); }
  FruitTest* test = nullptr;
};

TEST_F(FruitSheets, FourRightAnswersArePraisedOneByOneAndWinTwoSecondsAfterTheLast) {
  EXPECT_TRUE(sheet(0));
  EXPECT_TRUE(shown(test->Sheetobj));
  const char* praise[] = {"Correct...", "Good! Ok Next...", "Thats fine! Last One...", "You are Awesome..."};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(sheet(i));
    test->TestAnswers(true);
    EXPECT_FALSE(sheet(i));
    EXPECT_TRUE(line_shown(test->Right));
    EXPECT_EQ(part(test->Right).text, praise[i]);
    // With the 0.1 s below, this brackets the moment the praise goes: still there at 1.95 s, gone
    // at 2.05 s. The next sheet is checked at that same point.
    seconds(1.95f);
    EXPECT_TRUE(line_shown(test->Right));
    seconds(0.1f);
    EXPECT_FALSE(line_shown(test->Right));
    if (i < 3) {
      EXPECT_TRUE(sheet(i + 1));
      EXPECT_FALSE(gm().outcome_started());
    }
  }
  // Stays at 3, the index of the last sheet, rather than counting up to 4 answers.
  EXPECT_EQ(test->count, 3);
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_GT(seconds_until([&] { return active(gm().Win); }, 4), 0);
}

TEST_F(FruitSheets, TheFirstWrongAnswerFailsAtOnceWithNoSecondChance) {
  test->TestAnswers(true);
  seconds(2.1f);
  ASSERT_TRUE(sheet(1));
  test->TestAnswers(false);
  // No time has passed since the answer, so a failure does not wait for its line to go, whereas
  // the win comes only after the last praise.
  EXPECT_TRUE(gm().outcome_started());
  EXPECT_FALSE(shown(test->TestSheet[1]));
  EXPECT_TRUE(line_shown(test->Wrong));
  seconds(2.05f);
  EXPECT_FALSE(line_shown(test->Wrong));
  EXPECT_GT(seconds_until([&] { return active(gm().Loose); }, 4), 0);
  EXPECT_FALSE(active(gm().Win));
}

TEST_F(FruitSheets, SheetListsThatAreNotFourLongAreReported) {
  SceneObject& panel = make("Short");
  auto& short_test = panel.add<FruitTest>();
  // One sheet and no number gives the "0 and 1" of the message, in the order TestNumber,
  // TestSheet. The mismatch is only reported: the first sheet still opens.
  short_test.TestSheet.push_back(make("OnlySheet", false, panel.id()).id());
  panel.set_active(true);
  frames(1);
  EXPECT_TRUE(world().problems().contains("TestNumber and TestSheet have 0 and 1 entries"));
  EXPECT_TRUE(shown(short_test.TestSheet[0]));
}

}  // namespace
}  // namespace fd::level_flow_test

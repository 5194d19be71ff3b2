/*
 * Steps through a list of questions with delayed calls. start(), NextQuestion() and
 * AllQuestionsAgain() each schedule the question and, where one is due, its prompt, whose stages
 * then schedule one another. QuestionNo is the shared position that current() turns into an
 * object, so a step hides the old question before it changes the number.
 */
#include "game/tasks/prepare_test.h"

#include <string>

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
// show_prompt_stage() is called with 0, 1 and 2, one for each entry.
constexpr size_t kPromptStages = 3;
}  // namespace

void PrepareTest::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  if (Question.empty()) report_problem("Question is empty; give the board at least one question");
  if (ClickToGo.size() != kPromptStages) {
    report_problem("ClickToGo has " + std::to_string(ClickToGo.size()) +
                   " entries; give it three: the prompt's text, its arrow and its button");
  }
  if (GameManager* gm = get(GM)) {
    set_active(gm->SuccessFailCam, true);
    set_active(gm->MainCamera, false);
  }
  // Both delays count from this moment: the question shows at 1 s, the prompt's text at 2 s, its
  // arrow at 2.5 s and its button at 3 s.
  invoke("AskQuestion", kAskDelay);
  invoke("TheText", kPromptDelay);
}

ObjectRef PrepareTest::current() const {
  // An empty list or a number out of range gives a null reference instead of reading past the end.
  if (QuestionNo < 0 || size_t(QuestionNo) >= Question.size()) return {};
  return Question[size_t(QuestionNo)];
}

void PrepareTest::AskQuestion() {
  FD_CHECK_OR_REPORT(!current().is_null(), "QuestionNo " + std::to_string(QuestionNo) + " names no entry of Question");
  set_active(current(), true);
}

void PrepareTest::show_prompt_stage(size_t stage) const {
  // A list that is too short just leaves out the missing stage; the later ones are still
  // scheduled.
  if (stage < ClickToGo.size()) set_active(ClickToGo[stage], true);
}

void PrepareTest::TheText() {
  show_prompt_stage(0);
  invoke("TheArrow", kStageDelay);
}

void PrepareTest::TheArrow() {
  show_prompt_stage(1);
  invoke("TheButton", kStageDelay);
}

void PrepareTest::TheButton() { show_prompt_stage(2); }

void PrepareTest::hide_prompt() const { set_active(ClickToGo, false); }

void PrepareTest::NextQuestion() {
  set_active(current(), false);
  // With three questions last is 2: going from 1 to 2 shows the final question without a prompt.
  // With an empty list last is -1, so the number stays put and no prompt is scheduled.
  const int32_t last = int32_t(Question.size()) - 1;
  if (QuestionNo < last) ++QuestionNo;
  invoke("AskQuestion", kAskDelay);
  // The last question gets no prompt: the board's own buttons take over there.
  if (QuestionNo < last) invoke("TheText", kPromptDelay);
  hide_prompt();
}

void PrepareTest::AllQuestionsAgain() {
  // Comes before the reset, because current() would otherwise name question 0 and leave the old
  // one showing.
  set_active(current(), false);
  QuestionNo = 0;
  hide_prompt();
  if (!Question.empty()) set_active(Question[0], false);
  invoke("AskQuestion", kAskDelay);
  invoke("TheText", kPromptDelay);
}

void PrepareTest::ReadyForTest() {
  // A question or prompt still on its way would show over the success panel.
  cancel_invoke();
  object().set_active(false);
  // Hidden separately, as a question need not be a child of this object.
  set_active(current(), false);
  if (GameManager* gm = get(GM)) gm->LevelComplete();
}

void PrepareTest::describe(TypeBuilder<PrepareTest>& t) {
  t.field("Question", &PrepareTest::Question)
      .field("ClickToGo", &PrepareTest::ClickToGo)
      .field("QuestionNo", &PrepareTest::QuestionNo)
      .field("GM", &PrepareTest::GM);
  t.op("NextQuestion", &PrepareTest::NextQuestion)
      .op("AllQuestionsAgain", &PrepareTest::AllQuestionsAgain)
      .op("ReadyForTest", &PrepareTest::ReadyForTest)
      .op("AskQuestion", &PrepareTest::AskQuestion)
      .op("TheText", &PrepareTest::TheText)
      .op("TheArrow", &PrepareTest::TheArrow)
      .op("TheButton", &PrepareTest::TheButton);
}

}  // namespace fd

/*
 * Handles answers and hints for several questions in two parts: a press gives feedback at once,
 * and Later() runs the matching step after a delay. IndexNumber() has to come first, since
 * AnswerGiven() and GiveIdea() read PickNumber to know the question. The steps go through
 * question(), which checks the number, and they keep the tallies that end in LevelComplete() or
 * failLevel(). solved_ runs parallel to QQ and keeps a question from counting twice.
 */
#include "game/tasks/quiz_session.h"

#include <limits>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

void QuizSession::start() {
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
  SolvedQuestions = 0;
  solved_.assign(QQ.size(), false);
  if (QQ.empty()) report_problem("QQ is empty; give the quiz at least one question");
  for (size_t i = 0; i < QQ.size(); ++i) {
    if (QQ[i].RightButton.is_null()) report_problem("QQ[" + std::to_string(i) + "] has no RightButton");
  }
}

GameManager* QuizSession::gm() {
  // The projector may be tapped in the frame it is shown, before this component's first frame.
  if (!get(GM)) start();
  return get(GM);
}

QuizQuestions* QuizSession::question(int32_t index) {
  if (index < 0 || size_t(index) >= QQ.size()) {
    report_problem("question " + std::to_string(index) + " is not in QQ; an answer button passes a wrong number");
    return nullptr;
  }
  // start() may not have run yet, or QQ may have changed size. Resizing keeps the earlier flags
  // and marks new questions unsolved, so callers can index solved_ with the number checked above.
  if (solved_.size() != QQ.size()) solved_.resize(QQ.size(), false);
  return &QQ[size_t(index)];
}

// Goes by the interface's current selection, so it has to be read during the press and not after a
// delay.
ObjectId QuizSession::pressed() const {
  UiSystem* ui = world().system<UiSystem>();
  return ui ? ui->current_selection() : ObjectId{};
}

void QuizSession::enable_animation(ObjectRef button) const {
  if (SceneObject* o = get(button)) {
    if (AnimationController* anim = o->get<AnimationController>()) anim->set_enabled(true);
  }
}

// Stores the number unchecked; question() tests its range when the answer or hint is handled.
void QuizSession::IndexNumber(int findNumber) { PickNumber = findNumber; }

void QuizSession::AnswerGiven(bool Answer) {
  QuizQuestions* q = question(PickNumber);
  if (!q) return;
  // A call from outside the interface (the console) has no pressed button: the right answer's
  // feedback still plays on the question's right button.
  ObjectId button = pressed();
  if (button.is_null() && Answer) button = q->RightButton.id;
  enable_animation(button);
  if (Answer) {
    // The number is handed over now rather than read later. If question 2 is answered right and
    // question 0 is pressed 0.1 s afterwards, the step at 0.4 s still locks question 2.
    start_routine(Later(kRightDelay, PickNumber, &QuizSession::disable_true));
  } else {
    start_routine(Later(kWrongDelay, PickNumber, &QuizSession::idea_on));
  }
}

void QuizSession::GiveIdea() {
  QuizQuestions* q = question(PickNumber);
  if (!q) return;
  ObjectId button = pressed();
  // The pressed hint button goes at once, before its delayed step runs; with no pressed button,
  // the question's own hint button goes instead.
  set_active(button.is_null() ? q->IdeaButton : ObjectRef(button), false);
  start_routine(Later(kHintDelay, PickNumber, &QuizSession::for_idea));
}

// The parameters are taken by value, so they live on in the routine while it is suspended.
Routine QuizSession::Later(float seconds, int32_t index, Step step) {
  co_await wait(seconds);
  (this->*step)(index);
}

void QuizSession::DisableTrue() { disable_true(PickNumber); }
void QuizSession::IdeaOn() { idea_on(PickNumber); }
void QuizSession::ForIdea() { for_idea(PickNumber); }

void QuizSession::disable_true(int32_t index) {
  QuizQuestions* q = question(index);
  // Two quick presses of the right answer start two routines; the second one stops here.
  if (!q || solved_[size_t(index)]) return;
  solved_[size_t(index)] = true;
  // A locked button stays visible but takes no more presses.
  auto lock = [&](ObjectRef ref) {
    if (SceneObject* o = get(ref)) {
      if (Button* b = o->get<Button>()) b->interactable = false;
    }
  };
  lock(q->RightButton);
  set_active(q->IdeaButton, false);
  for (ObjectRef wrong : q->WrongButtons) lock(wrong);
  ++SolvedQuestions;
  // Reached once per question, so with three questions the third right answer completes the level.
  if (SolvedQuestions == int32_t(QQ.size())) {
    object().set_active(false);
    if (GameManager* g = gm()) g->LevelComplete();
  }
}

void QuizSession::idea_on(int32_t index) {
  QuizQuestions* q = question(index);
  if (!q) return;
  enable_animation(q->IdeaButton);
  ++q->WrongCounter;
  // The first wrong answer makes the counter 1 and only lights the hint; the second makes it 2 and
  // fails the level.
  if (q->WrongCounter >= kWrongAnswersToFail) {
    object().set_active(false);
    if (GameManager* g = gm()) g->failLevel();
  }
}

void QuizSession::for_idea(int32_t index) {
  QuizQuestions* q = question(index);
  if (!q) return;
  for (ObjectRef wrong : q->WrongButtons) enable_animation(wrong);
  // The wrong answers are already marked by now, so without a controller the hint still shows but
  // costs nothing.
  GameManager* g = gm();
  if (!g) return;
  // A hint is given however little cash is left, so the balance may go below zero; it only stops
  // at the smallest whole number rather than wrapping round to a fortune.
  const int32_t floor = std::numeric_limits<int32_t>::min();
  // The test comes before the subtraction, as signed overflow is undefined. A balance of 15
  // becomes -5, while one less than 20 above the minimum becomes the minimum.
  g->TotalScore = g->TotalScore < floor + kHintCost ? floor : g->TotalScore - kHintCost;
  if (Label* score = get(g->ScoreText)) score->text = std::to_string(g->TotalScore);
  write_key(world(), keys::TotalScore, g->TotalScore);
  if (Canvas* popup = get(g->PopupCanvas)) popup->object().set_active(false);
}

void QuizSession::describe(TypeBuilder<QuizSession>& t) {
  t.field("QQ", &QuizSession::QQ)
      .field("PickNumber", &QuizSession::PickNumber)
      .field("SolvedQuestions", &QuizSession::SolvedQuestions)
      .field("GM", &QuizSession::GM);
  t.op("IndexNumber", &QuizSession::IndexNumber)
      .op("AnswerGiven", &QuizSession::AnswerGiven)
      .op("GiveIdea", &QuizSession::GiveIdea)
      .op("DisableTrue", &QuizSession::DisableTrue)
      .op("IdeaOn", &QuizSession::IdeaOn)
      .op("ForIdea", &QuizSession::ForIdea);
}

}  // namespace fd

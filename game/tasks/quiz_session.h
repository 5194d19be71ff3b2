#pragma once
// The projector quiz: several questions on screen at once, each with one right answer, some wrong
// ones and a hint button. Every answer button of question n calls IndexNumber(n), then AnswerGiven
// (true on the right one); its animation controller is switched on at once, which plays its feedback.
// A right answer locks the question and hides its hint; every question answered right completes the
// level. The first wrong answer to a question lights its hint; the second fails the level. A hint
// marks the question's wrong answers and costs 20 of the family's cash (TotalScore), stored at once,
// however little is left.
//
// The delayed steps (DisableTrue, IdeaOn, ForIdea) act on the question whose button was pressed,
// even when another question's button is pressed before they run, and a question is solved once
// however often its right answer is pressed.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

// One question of the quiz.
struct QuizQuestions {
  std::vector<ObjectRef> WrongButtons;  // each a Button with an AnimationController
  ObjectRef RightButton;                // a Button with an AnimationController
  ObjectRef IdeaButton;                 // the hint: a Button with an AnimationController
  int32_t WrongCounter = 0;             // wrong answers given so far

  static void describe(RecordBuilder<QuizQuestions>& r) {
    r.field("WrongButtons", &QuizQuestions::WrongButtons)
        .field("RightButton", &QuizQuestions::RightButton)
        .field("IdeaButton", &QuizQuestions::IdeaButton)
        .field("WrongCounter", &QuizQuestions::WrongCounter);
  }
};

class QuizSession : public Component {
 public:
  std::vector<QuizQuestions> QQ;
  int32_t PickNumber = 0;       // the question being answered
  int32_t SolvedQuestions = 0;  // answered right so far
  Ref<GameManager> GM;          // found on the first frame

  static constexpr int32_t kHintCost = 20;
  static constexpr int32_t kWrongAnswersToFail = 2;
  // Seconds of game time from the press to its step.
  static constexpr float kRightDelay = 0.4f;
  static constexpr float kWrongDelay = 0.5f;
  static constexpr float kHintDelay = 0.2f;

  // ---- buttons ----
  void IndexNumber(int findNumber);
  void AnswerGiven(bool Answer);
  void GiveIdea();

  // ---- delayed steps, on question PickNumber when called by name ----
  void DisableTrue();
  void IdeaOn();
  void ForIdea();

  void start() override;
  static void describe(TypeBuilder<QuizSession>& t);

 private:
  using Step = void (QuizSession::*)(int32_t);
  Routine Later(float seconds, int32_t question, Step step);
  void disable_true(int32_t question);
  void idea_on(int32_t question);
  void for_idea(int32_t question);
  QuizQuestions* question(int32_t index);
  ObjectId pressed() const;  // the button just pressed, or null
  void enable_animation(ObjectRef button) const;
  GameManager* gm();

  std::vector<bool> solved_;  // by question
};

}  // namespace fd

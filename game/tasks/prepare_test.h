#pragma once
// The revision board: the authored questions one at a time, each followed by a prompt that comes in
// three stages (its text, then its arrow, then its button, half a second apart). The prompt's button
// moves on to the next question; the last question has no prompt, only the board's own buttons to go
// through them all again or to declare readiness, which completes the level.
//
// While the board is up the outcome camera shows the board instead of the walking camera.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class PrepareTest : public Component {
 public:
  std::vector<ObjectRef> Question;   // in order; one is shown at a time
  std::vector<ObjectRef> ClickToGo;  // the prompt: [0] its text, [1] its arrow, [2] its button
  int32_t QuestionNo = 0;            // the question shown
  Ref<GameManager> GM;               // found on the first frame

  // Seconds of game time.
  static constexpr float kAskDelay = 1.0f;     // a question comes this long after the last one goes
  static constexpr float kPromptDelay = 2.0f;  // its prompt's text this long after that
  static constexpr float kStageDelay = 0.5f;   // between the prompt's stages

  // ---- buttons ----
  void NextQuestion();
  void AllQuestionsAgain();
  void ReadyForTest();

  // ---- delayed steps ----
  void AskQuestion();
  void TheText();
  void TheArrow();
  void TheButton();

  void start() override;
  static void describe(TypeBuilder<PrepareTest>& t);

 private:
  void hide_prompt() const;
  void show_prompt_stage(size_t stage) const;
  ObjectRef current() const;
};

}  // namespace fd

#pragma once
// The fruit test: four questions on sheets, one at a time, each with its number label. A right
// answer puts away the sheet and shows a praise line for two seconds before the next sheet (after
// the fourth, the level is complete); a wrong answer fails the level at once, with its line shown
// for two seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class GameManager;

class FruitTest : public Component {
 public:
  std::vector<ObjectRef> TestNumber;  // 4: each question's number label
  std::vector<ObjectRef> TestSheet;   // 4: each question's sheet
  ObjectRef Sheetobj;                 // the sheet holder
  Ref<Label> Right;                   // the praise line after a right answer
  Ref<Label> Wrong;                   // the line after a wrong answer
  int32_t count = 0;                  // the question being answered
  Ref<GameManager> GM;                // found on the first frame

  static constexpr size_t kQuestions = 4;
  static constexpr float kLineTime = 2.0f;  // seconds a praise or wrong line stays

  // The praise line after a right answer to question `index`; empty (the label keeps its text) past
  // the fourth.
  static std::string praise(int32_t index);

  void TestAnswers(bool correct);
  // ---- delayed steps ----
  void NextQuestion();
  void WrongAnswer();

  void start() override;
  static void describe(TypeBuilder<FruitTest>& t);

 private:
  void show_question(bool shown) const;
  GameManager* gm();
};

}  // namespace fd

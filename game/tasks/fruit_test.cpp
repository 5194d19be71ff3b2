/*
 * Steps through the questions by index: TestAnswers takes the verdict, then leaves the rest of the
 * step to a delayed call of NextQuestion or WrongAnswer. The shared index count picks the number
 * label, the sheet and the praise line. Only NextQuestion advances it, so during the praise delay
 * it still names the question just answered.
 */
#include "game/tasks/fruit_test.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

std::string FruitTest::praise(int32_t index) {
  switch (index) {
    case 0: return "Correct...";
    case 1: return "Good! Ok Next...";
    case 2: return "Thats fine! Last One...";
    case 3: return "You are Awesome...";
    default: return {};
  }
}

void FruitTest::start() {
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
  if (TestNumber.size() != kQuestions || TestSheet.size() != kQuestions) {
    report_problem("TestNumber and TestSheet have " + std::to_string(TestNumber.size()) + " and " +
                   std::to_string(TestSheet.size()) + " entries; give each one per question, four");
  }
  show_question(true);
  set_active(Sheetobj, true);
}

// Runs start again when the reference does not resolve, and returns null if there is still no
// controller.
GameManager* FruitTest::gm() {
  if (!get(GM)) start();
  return get(GM);
}

void FruitTest::show_question(bool shown) const {
  if (count < 0) return;
  const size_t i = size_t(count);
  if (i < TestNumber.size()) set_active(TestNumber[i], shown);
  if (i < TestSheet.size()) set_active(TestSheet[i], shown);
}

void FruitTest::TestAnswers(bool correct) {
  if (!correct) {
    if (GameManager* g = gm()) g->failLevel();
    if (Label* line = get(Wrong)) line->object().set_active(true);
    invoke("WrongAnswer", kLineTime);
    if (count >= 0 && size_t(count) < TestSheet.size()) set_active(TestSheet[size_t(count)], false);
    return;
  }
  show_question(false);
  if (Label* line = get(Right)) {
    line->object().set_active(true);
    if (std::string text = praise(count); !text.empty()) line->text = text;
  }
  // The delayed step is found by this string, so it has to match the name given to op in describe.
  invoke("NextQuestion", kLineTime);
}

void FruitTest::NextQuestion() {
  // The last index is 3: counts 0 to 2 move on, while 3 > 4 - 2 completes the level. The cast
  // keeps the comparison signed.
  if (count > int32_t(kQuestions) - 2) {
    if (GameManager* g = gm()) g->LevelComplete();
  } else {
    ++count;
    show_question(true);
  }
  if (Label* line = get(Right)) line->object().set_active(false);
}

void FruitTest::WrongAnswer() {
  if (Label* line = get(Wrong)) line->object().set_active(false);
}

void FruitTest::describe(TypeBuilder<FruitTest>& t) {
  t.field("TestNumber", &FruitTest::TestNumber)
      .field("TestSheet", &FruitTest::TestSheet)
      .field("Sheetobj", &FruitTest::Sheetobj)
      .field("Right", &FruitTest::Right)
      .field("Wrong", &FruitTest::Wrong)
      .field("count", &FruitTest::count)
      .field("GM", &FruitTest::GM);
  t.op("TestAnswers", &FruitTest::TestAnswers)
      .op("NextQuestion", &FruitTest::NextQuestion)
      .op("WrongAnswer", &FruitTest::WrongAnswer);
}

}  // namespace fd

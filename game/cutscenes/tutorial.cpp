/*
 * Alternates between a timed routine that reveals one step and a button handler that clears it and
 * moves on. They share counter: Aaa reads it once as it starts, and chaloOk advances it before
 * starting Aaa again.
 */
#include "game/cutscenes/tutorial.h"

#include "engine/scene/world.h"

namespace fd {

namespace {
constexpr float kPartDelay = 0.5f;  // seconds between the step's parts
constexpr float kReadTime = 2.0f;   // seconds from the text to the OK button
}  // namespace

void Tutorial::start() {
  if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  start_routine(Aaa());
}

Routine Tutorial::Aaa() {
  if (counter < 0 || size_t(counter) >= tt.size()) co_return;
  // A copy, so the waits below do not depend on counter or tt staying unchanged.
  const Ttutorial step = tt[size_t(counter)];
  co_await wait(kPartDelay);
  set_active(step.Image, true);
  co_await wait(kPartDelay);
  set_active(step.Arrow, true);
  co_await wait(kPartDelay);
  set_active(step.Text, true);
  co_await wait(kReadTime);
  set_active(OkButton, true);
}

void Tutorial::chaloOk() {
  // With three steps, counter 0 and 1 move on (1 + 1 < 3), and counter 2 falls through to the
  // ending.
  if (size_t(counter) + 1 < tt.size()) {
    set_active(tt[size_t(counter)].Arrow, false);
    set_active(tt[size_t(counter)].Text, false);
    set_active(OkButton, false);
    ++counter;
    start_routine(Aaa());
    return;
  }
  GameManager* gm = get(GM);
  if (!gm) gm = world().find_first<GameManager>(true);
  if (!gm) return;
  gm->LevelInstructions();
  set_active(gm->TutorialPanel, false);
}

void Tutorial::describe(TypeBuilder<Tutorial>& t) {
  t.field("tt", &Tutorial::tt).field("OkButton", &Tutorial::OkButton).field("counter", &Tutorial::counter);
  t.field("GM", &Tutorial::GM);
  t.op("chaloOk", &Tutorial::chaloOk);
}

}  // namespace fd

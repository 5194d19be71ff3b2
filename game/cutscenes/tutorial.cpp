/*
 * Leads the player through the tutorial steps: the routine Aaa reveals the parts of the step at
 * counter one after another and shows the OK button last. chaloOk then either moves to the next
 * step or, after the last, hands over to the level's instructions and closes the panel.
 */
#include "game/cutscenes/tutorial.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "game/cutscenes/tutorial_cut_out.h"

namespace fd {

namespace {
constexpr float kPartDelay = 0.5f;  // seconds between the step's parts
constexpr float kReadTime = 2.0f;   // seconds from the text to the OK button
constexpr float kCutOutMargin = 16; // canvas units of clear space around the pointed element
}  // namespace

void Tutorial::start() {
  if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  start_routine(Aaa());
}

Routine Tutorial::Aaa() {
  if (counter < 0 || size_t(counter) >= tt.size()) co_return;
  // A copy, so the step's references stay the same across the waits.
  const Ttutorial step = tt[size_t(counter)];
  co_await wait(kPartDelay);
  // The strips are fitted around the step's Image before the shade is shown.
  place_shade(step);
  set_active(step.Shade, true);
  set_active(step.Image, true);
  co_await wait(kPartDelay);
  set_active(step.Arrow, true);
  co_await wait(kPartDelay);
  set_active(step.Text, true);
  // With the delays above, the button appears 3.5 s after the step starts.
  co_await wait(kReadTime);
  set_active(OkButton, true);
}

void Tutorial::chaloOk() {
  if (size_t(counter) + 1 < tt.size()) {
    set_active(tt[size_t(counter)].Arrow, false);
    set_active(tt[size_t(counter)].Text, false);
    set_active(tt[size_t(counter)].Shade, false);
    // Hidden until the next Aaa shows it again, so two quick presses cannot start two routines at
    // once.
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

void Tutorial::place_shade(const Ttutorial& step) {
  SceneObject* shade = get(step.Shade);
  if (!shade) return;
  SceneObject* image = get(step.Image);
  const UiRect* hole = image ? image->get<UiRect>() : nullptr;
  if (!hole || shade->child_count() < 4) {
    report_problem("a tutorial step's Shade needs an Image with a UiRect and four strips as its children");
    return;
  }
  const auto strips = cut_out_strips(*hole, kCutOutMargin);
  for (size_t i = 0; i < strips.size(); ++i) {
    if (auto* rect = shade->child(i)->get<UiRect>()) apply(strips[i], *rect);
  }
}

void Tutorial::describe(TypeBuilder<Tutorial>& t) {
  t.field("tt", &Tutorial::tt).field("OkButton", &Tutorial::OkButton).field("counter", &Tutorial::counter);
  t.field("GM", &Tutorial::GM);
  t.op("chaloOk", &Tutorial::chaloOk);
}

}  // namespace fd

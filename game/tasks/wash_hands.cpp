/*
 * Swaps the controlled member for a washing model and back, in one routine started by the trigger
 * entry. The entry checks for a level controller, uses up the marker and switches the collider off
 * before the routine begins. Whatever the first half of the routine turns off or on, the second
 * half turns back, and then the point goes.
 */
#include "game/tasks/wash_hands.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/in_app_purchase.h"

namespace fd {

namespace {
// Seconds of game time: from the start of the fade to the swap (the screen is dark then), and of
// the close-up.
constexpr float kUnderFade = 1.0f;
constexpr float kCloseUp = 4.0f;
}  // namespace

void WashHands::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

ObjectRef WashHands::model() const {
  const int32_t index = InAppPurchase::ID;
  // With 4 models, indexes 0 to 3 pass; 4 or -1 is reported and gives an empty reference.
  if (index < 0 || size_t(index) >= HandwashPlayer.size()) {
    report_problem("HandwashPlayer has no model for character " + std::to_string(index));
    return {};
  }
  return HandwashPlayer[size_t(index)];
}

void WashHands::on_trigger_enter(SceneObject& other) {
  auto* box = get_component<Collider>();
  if (!other.compare_tag("Player") || (box && !box->enabled())) return;
  GameManager* g = get(GM);
  if (!g) {
    report_problem("no level controller in the scene, so nobody washes here");
    return;
  }
  // The marker is found by position alone, so it must stay the first child.
  if (!object().children().empty()) world().destroy(object().children().front());
  else report_problem("the point has no child marker to take away");
  if (box) box->set_enabled(false);
  start_routine(Washing());
}

Routine WashHands::Washing() {
  GameManager* g = get(GM);
  g->ImageFade();
  co_await wait(kUnderFade);
  // The controller is looked up again after each wait instead of keeping a pointer across frames;
  // if it has gone, the routine ends.
  g = get(GM);
  if (!g) co_return;
  g->GuiOff();
  g->CharacterControlsOff();
  SceneObject* member = g->controlled();
  if (member) member->set_active(false);
  set_active(g->MainCamera, false);
  set_active(CutCamera, true);
  // Kept for the whole close-up, so the model hidden at the end is the one shown here, even if the
  // selected index changes meanwhile.
  const ObjectRef washer = model();
  set_active(washer, true);
  co_await wait(kCloseUp);
  g = get(GM);
  if (!g) co_return;
  if ((member = g->controlled())) member->set_active(true);
  set_active(g->MainCamera, true);
  set_active(CutCamera, false);
  set_active(washer, false);
  set_active(Next, true);
  g->GuiOn();
  g->CharacterControls();
  world().destroy(object().id());
}

void WashHands::describe(TypeBuilder<WashHands>& t) {
  t.field("HandwashPlayer", &WashHands::HandwashPlayer)
      .field("GM", &WashHands::GM)
      .field("CutCamera", &WashHands::CutCamera)
      .field("Next", &WashHands::Next);
}

}  // namespace fd

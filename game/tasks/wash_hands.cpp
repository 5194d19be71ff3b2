#include "game/tasks/wash_hands.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/in_app_purchase.h"

namespace fd {

void WashHands::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  else report_problem("no GameManager in the scene; the washing cannot play");
}

void WashHands::on_trigger_enter(SceneObject& other) {
  // The trigger is switched off below, but a second body may be reported in the same physics step.
  if (washing_ || !other.compare_tag("Player")) return;
  if (!get(GM)) return;
  washing_ = true;
  if (!object().children().empty()) world().destroy(object().children().front());
  else report_problem("the hand-washing point has no child (its marker) to take away");
  start_routine(Washing());
  if (auto* box = get_component<Collider>()) box->set_enabled(false);
}

SceneObject* WashHands::washing_model() const {
  const int32_t index = InAppPurchase::ID;
  if (index < 0 || size_t(index) >= HandwashPlayer.size()) {
    report_problem("HandwashPlayer has no model for the selected player index " + std::to_string(index));
    return nullptr;
  }
  return get(HandwashPlayer[size_t(index)]);
}

Routine WashHands::Washing() {
  if (GameManager* gm = get(GM)) gm->ImageFade();
  co_await wait(kUnderCover);
  GameManager* gm = get(GM);
  if (!gm) co_return;
  gm->GuiOff();
  gm->CharacterControlsOff();
  SceneObject* member = gm->controlled();
  if (member) member->set_active(false);
  set_active(gm->MainCamera, false);
  set_active(CutCamera, true);
  SceneObject* model = washing_model();
  if (model) model->set_active(true);

  co_await wait(kWashing);
  gm = get(GM);
  if (!gm) co_return;
  if (SceneObject* again = gm->controlled()) again->set_active(true);
  set_active(gm->MainCamera, true);
  set_active(CutCamera, false);
  if (SceneObject* shown = washing_model()) shown->set_active(false);
  set_active(Next, true);
  gm->GuiOn();
  gm->CharacterControls();
  world().destroy(object().id());
}

void WashHands::describe(TypeBuilder<WashHands>& t) {
  t.field("HandwashPlayer", &WashHands::HandwashPlayer)
      .field("GM", &WashHands::GM)
      .field("CutCamera", &WashHands::CutCamera)
      .field("Next", &WashHands::Next);
}

}  // namespace fd

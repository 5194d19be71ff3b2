#include "game/world/change_position.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
// Seconds from the entry to the swap: the level controller's fade has covered the screen by then.
constexpr float kSwapDelay = 1.0f;
}  // namespace

void ChangePosition::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void ChangePosition::Enable() { set_active(Enables, true); }

void ChangePosition::Disable() { set_active(Disables, false); }

void ChangePosition::Delay() {
  Enable();
  Disable();
}

void ChangePosition::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  // Without a level controller the swap still happens, only in plain sight.
  if (GameManager* gm = get(GM)) {
    gm->ImageFade();
  } else {
    report_problem("no level controller in the scene, so the swap is not covered by a fade");
  }
  invoke("Delay", kSwapDelay);
}

void ChangePosition::describe(TypeBuilder<ChangePosition>& t) {
  t.field("Enables", &ChangePosition::Enables).field("Disables", &ChangePosition::Disables).field("GM", &ChangePosition::GM);
  t.op("Enable", &ChangePosition::Enable).op("Disable", &ChangePosition::Disable).op("Delay", &ChangePosition::Delay);
}

}  // namespace fd

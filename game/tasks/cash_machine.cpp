/*
 * Runs a cash machine that holds the player at its panel until a choice is made. Entering the
 * trigger turns the walking controls off, then opens the pop-up canvas and the panel. Withdraw and
 * Cancel both end in close(), which hides the two and gives the controls back. The panel's own
 * active flag serves as the open or closed state, so there is no second flag to keep in step.
 */
#include "game/tasks/cash_machine.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/tasks/family_cash.h"

namespace fd {

void CashMachine::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

GameManager* CashMachine::gm() {
  // Covers a controller that start() did not find; a problem is reported when this second lookup
  // misses too.
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
  GameManager* g = get(GM);
  if (!g) report_problem("no level controller in the scene, so the machine has no cash to give");
  return g;
}

void CashMachine::update() {
  SceneObject* panel = get(Panel);
  if (!panel || !panel->active_in_hierarchy()) return;
  Label* label = get(CashText);
  GameManager* g = get(GM);
  if (label && g) label->text = "Cash: " + std::to_string(g->TotalScore);
}

void CashMachine::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  GameManager* g = gm();
  if (!g) return;
  // Tested before the controls go off: without a panel there would be no button to bring them
  // back.
  if (!get(Panel)) {
    report_problem("Panel is not set, so the machine offers nothing");
    return;
  }
  g->CharacterControlsOff();
  if (Canvas* popup = g->get(g->PopupCanvas)) popup->object().set_active(true);
  set_active(Panel, true);
  // Fills in the cash line now that the panel is active; update() returns early while it is
  // hidden.
  update();
}

void CashMachine::close() {
  set_active(Panel, false);
  GameManager* g = gm();
  if (!g) return;
  if (Canvas* popup = g->get(g->PopupCanvas)) popup->object().set_active(false);
  g->CharacterControls();
}

void CashMachine::Withdraw() {
  // A second press in the frame the panel closes gives nothing more.
  SceneObject* panel = get(Panel);
  if (!panel || !panel->active_self()) return;
  GameManager* g = gm();
  if (!g) return;
  if (Amount <= 0) report_problem("Amount " + std::to_string(Amount) + " is no top-up");
  else change_cash(*g, Amount);
  close();
  set_active(EnableObjects, true);
  set_active(DisableObjects, false);
}

void CashMachine::Cancel() { close(); }

void CashMachine::describe(TypeBuilder<CashMachine>& t) {
  t.field("Panel", &CashMachine::Panel)
      .field("CashText", &CashMachine::CashText)
      .field("Amount", &CashMachine::Amount)
      .field("EnableObjects", &CashMachine::EnableObjects)
      .field("DisableObjects", &CashMachine::DisableObjects)
      .field("GM", &CashMachine::GM);
  t.op("Withdraw", &CashMachine::Withdraw).op("Cancel", &CashMachine::Cancel);
}

}  // namespace fd

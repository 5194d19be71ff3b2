/*
 * Wraps a panel's visit in a take-and-give-back of the walking controls. A trigger entry takes the
 * controls and shows the panel; update() then polls the panel every frame, and closed() undoes the
 * entry once it is no longer active. Because of the polling, whatever hides the panel need not
 * tell this point. open_ marks the time between the two, and done_ turns away later entries.
 */
#include "game/tasks/panel_point.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"

namespace fd {

void PanelPoint::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

GameManager* PanelPoint::gm() {
  // Looks again while GM resolves to nothing, so an entry that comes before start() still finds
  // the controller.
  if (!get(GM)) start();
  GameManager* g = get(GM);
  if (!g) report_problem("no level controller in the scene, so the point opens nothing");
  return g;
}

bool PanelPoint::is_member(const SceneObject& other) {
  if (!other.compare_tag("Player")) return false;
  const GameManager* g = gm();
  return g && other.id() != g->Car.id;
}

void PanelPoint::on_trigger_enter(SceneObject& other) {
  if (open_ || done_ || !is_member(other)) return;
  // Checked before the controls are taken: open_ is still false here, so nothing would give them
  // back.
  if (!get(Panel)) {
    report_problem("Panel is not set, so walking up opens nothing");
    return;
  }
  GameManager* g = gm();
  g->CharacterControlsOff();
  if (Canvas* popup = g->get(g->PopupCanvas)) popup->object().set_active(true);
  set_active(Panel, true);
  open_ = true;
  show_cash();
}

// The controls come back in the next update(), which finds the panel inactive.
void PanelPoint::Close() { set_active(Panel, false); }

void PanelPoint::update() {
  if (!open_) return;
  const SceneObject* panel = get(Panel);
  // A panel that no longer resolves counts as closed too.
  if (panel && panel->active_self()) {
    show_cash();
    return;
  }
  closed();
}

void PanelPoint::on_disable() {
  if (open_) closed();
}

void PanelPoint::show_cash() {
  Label* label = get(CashText);
  const GameManager* g = get(GM);
  if (label && g) label->text = "Cash: " + std::to_string(g->TotalScore);
}

void PanelPoint::closed() {
  // Cleared first, so that an on_disable() set off by DisableObjects below does not close a second
  // time.
  open_ = false;
  if (GameManager* g = gm()) {
    if (Canvas* popup = g->get(g->PopupCanvas)) popup->object().set_active(false);
    g->CharacterControls();
  }
  if (Offers.empty()) return;
  for (ObjectRef offer : Offers) {
    // One active offer keeps the point in use; an offer that no longer resolves counts as gone.
    if (const SceneObject* o = get(offer); o && o->active_self()) return;
  }
  // Switched last: the point's own object may be among DisableObjects.
  done_ = true;
  set_active(EnableObjects, true);
  set_active(DisableObjects, false);
}

void PanelPoint::describe(TypeBuilder<PanelPoint>& t) {
  t.field("Panel", &PanelPoint::Panel)
      .field("CashText", &PanelPoint::CashText)
      .field("Offers", &PanelPoint::Offers)
      .field("EnableObjects", &PanelPoint::EnableObjects)
      .field("DisableObjects", &PanelPoint::DisableObjects)
      .field("GM", &PanelPoint::GM);
  t.op("Close", &PanelPoint::Close);
}

}  // namespace fd

#include "game/frontend/alert_panel.h"

#include "engine/scene/world.h"

namespace fd {

void AlertPanel::start() { PanelOn = true; }

void AlertPanel::update() {
  if (!PanelOn) return;
  PanelOn = false;
  start_routine(Countdown());
}

Routine AlertPanel::Countdown() {
  co_await wait(givenTime);
  PanelOn = true;
  object().set_active(false);
}

void AlertPanel::on_disable() {
  // The object went inactive (or the component off) before the countdown ended: the countdown is
  // gone with it, and without this the panel would never hide itself again.
  PanelOn = true;
}

void AlertPanel::describe(TypeBuilder<AlertPanel>& t) {
  t.field("givenTime", &AlertPanel::givenTime).field("PanelOn", &AlertPanel::PanelOn);
}

}  // namespace fd

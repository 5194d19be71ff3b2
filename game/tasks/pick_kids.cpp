/*
 * Turns the car's arrival into a timed sequence: the trigger handler brakes the car and starts
 * PickUp(), which waits, fades the screen, hides the children, shows the next step and destroys
 * the point. The stop and the release both go through set_car(), with opposite values.
 */
#include "game/tasks/pick_kids.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/walker_link.h"

namespace fd {

void PickKids::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void PickKids::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm || other.id() != gm->Car.id) return;
  auto* trigger = get_component<Collider>();
  if (trigger && !trigger->enabled()) return;  // the same step's second report
  if (trigger) trigger->set_enabled(false);
  set_car(kBrakingDrag, false);
  start_routine(PickUp());
}

Routine PickKids::PickUp() {
  co_await wait(kWaitForKids);
  // GM is resolved again after each wait, as the controller may have gone while the routine was
  // suspended.
  if (GameManager* gm = get(GM)) gm->ImageFade();
  co_await wait(kFadeDark);
  // Reached 3 s after the stop: 2 s of waiting, then 1 s of fade.
  set_car(kRollingDrag, true);
  if (GameManager* gm = get(GM)) {
    for (ObjectRef child : {gm->Son, gm->Daughter}) {
      SceneObject* o = get(child);
      if (!o) continue;
      o->set_active(false);
      // In the car nobody walks: a walk under way would go on once the child is shown again.
      set_walking_on_own(*o, false);
    }
  }
  set_active(Next, true);
  world().destroy(object().id());
}

void PickKids::set_car(float drag, bool dashboard) const {
  GameManager* gm = get(GM);
  if (!gm) return;
  if (SceneObject* car = get(gm->Car)) {
    // The car is slowed by drag, not by setting its speed: 5 to stop, 0.05 to roll.
    if (auto* body = car->get<RigidBody>()) body->drag = drag;
  }
  if (Canvas* canvas = get(gm->DashboardCanvas)) canvas->set_enabled(dashboard);
}

void PickKids::describe(TypeBuilder<PickKids>& t) { t.field("Next", &PickKids::Next).field("GM", &PickKids::GM); }

}  // namespace fd

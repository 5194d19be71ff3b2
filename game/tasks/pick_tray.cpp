/*
 * Plays a timed carry in two halves. The trigger entry picks the carrier, sets the pose, hides the
 * joystick and schedules EnableDisables(), which after DelayTime switches the level's objects,
 * gives the joystick back and destroys the point. Character and GM carry the state from one half
 * to the other.
 */
#include "game/tasks/pick_tray.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
AnimationController* animator_of(const Component& c, ObjectRef ref) {
  SceneObject* o = c.get(ref);
  return o ? o->get<AnimationController>() : nullptr;
}
}  // namespace

void PickTray::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

void PickTray::on_trigger_enter(SceneObject& other) {
  if (carrying_ || !other.compare_tag("Player")) return;
  GameManager* g = get(GM);
  if (!g) {
    report_problem("no level controller in the scene, so nothing can be carried");
    return;
  }
  // Set only once the controller is found, so an entry that failed above can be tried again.
  carrying_ = true;
  // An authored carrier is kept; otherwise the one who stepped in is remembered, so that the
  // second half ends the pose on the same object.
  if (!get(Character)) Character = other.id();
  set_active(g->Joystick, false);
  if (AnimationController* a = animator_of(*this, Character)) a->set_bool(OneHandTray ? "OneHand" : "tray", true);
  else report_problem("the carrier has no AnimationController, so no carry pose shows");
  // The string has to match the op name given in describe().
  invoke("EnableDisables", DelayTime);
}

void PickTray::EnableDisables() {
  // Without a controller the objects are still switched and the point still goes; just the level's
  // completion and the joystick are skipped.
  GameManager* g = get(GM);
  if (DropTray) {
    if (AnimationController* a = animator_of(*this, Character)) {
      a->set_bool("tray", false);
      a->set_bool("OneHand", false);
      // The food counter hands its meals over in the higher tray pose; setting it down ends that too.
      a->set_bool("Tray", false);
    }
  }
  set_active(Next, true);
  if (Finish && g) g->LevelComplete();
  Enables();
  Disables();
  if (g) set_active(g->Joystick, true);
  world().destroy(object().id());
}

void PickTray::Enables() { set_active(EnableObjects, true); }

void PickTray::Disables() { set_active(DisableObjects, false); }

void PickTray::describe(TypeBuilder<PickTray>& t) {
  t.field("Next", &PickTray::Next)
      .field("EnableObjects", &PickTray::EnableObjects)
      .field("DisableObjects", &PickTray::DisableObjects)
      .field("DelayTime", &PickTray::DelayTime)
      .field("DropTray", &PickTray::DropTray)
      .field("Character", &PickTray::Character)
      .field("OneHandTray", &PickTray::OneHandTray)
      .field("Finish", &PickTray::Finish)
      .field("GM", &PickTray::GM);
  t.op("Enables", &PickTray::Enables).op("Disables", &PickTray::Disables).op("EnableDisables", &PickTray::EnableDisables);
}

}  // namespace fd

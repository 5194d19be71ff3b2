/*
 * Stops the level's car and lets the chosen family members out one after another. The trigger
 * brakes the car, keeps it in temp and starts DropOff, which restores the drag and then calls
 * get_out for the son, the daughter, the father and the mother in that order. References, not
 * pointers, are carried over the waits, because an object may be gone by the time the routine
 * resumes.
 */
#include "game/tasks/drop_school.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/walker_link.h"

namespace fd {

void DropSchool::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void DropSchool::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm || other.id() != gm->Car.id) return;
  auto* trigger = get_component<Collider>();
  if (trigger && !trigger->enabled()) return;  // the same step's second report
  if (trigger) trigger->set_enabled(false);
  // Raising the drag is the whole brake; DropOff later sets kRollingDrag, not the value the body
  // had before.
  if (auto* body = other.get<RigidBody>()) body->drag = kBrakingDrag;
  temp = other.id();
  start_routine(DropOff());
}

// Each child adds its own wait. With both children getting out, the parents appear 1 + 1 + 1 = 3 s
// after the car's entry; with neither, after 1 s.
Routine DropSchool::DropOff() {
  co_await wait(kStop);
  if (SceneObject* car = get(temp)) {
    if (auto* body = car->get<RigidBody>()) body->drag = kRollingDrag;
  }
  // Looked up again after every wait: nothing raw is held across one.
  if (SonOut) {
    GameManager* gm = get(GM);
    if (!gm) co_return;
    const ObjectRef son = get_out(gm->Son, SonPositionOut);
    co_await wait(kStepOut);
    if (SceneObject* o = get(son)) set_walking_on_own(*o, true);
  }
  if (DaughterOut) {
    GameManager* gm = get(GM);
    if (!gm) co_return;
    const ObjectRef daughter = get_out(gm->Daughter, DaghterPositionOut);
    co_await wait(kStepOut);
    if (SceneObject* o = get(daughter)) set_walking_on_own(*o, true);
  }
  if (GameManager* gm = get(GM)) {
    if (FatherOut) get_out(gm->Father, FatherPositionOut);
    if (MotherOut) get_out(gm->Mother, MotherPositionOut);
  }
  set_active(nextParticle, true);
  world().destroy(object().id());
}

// A missing place or destination is reported, but the member has still been made active and its
// reference is returned. The caller can hold that reference over a wait and look the member up
// afterwards.
ObjectRef DropSchool::get_out(ObjectRef member_ref, ObjectRef place_ref) const {
  SceneObject* member = get(member_ref);
  if (!member) return {};
  member->set_active(true);
  if (SceneObject* place = get(place_ref)) {
    member->set_position(place->position());
  } else {
    report_problem("a member gets out with no place to stand set, so it stays where it was");
  }
  if (!send_walking_to(*member, Destination)) {
    report_problem("Destination is not set, or " + member->name() + " has no walker");
  }
  return member->id();
}

void DropSchool::describe(TypeBuilder<DropSchool>& t) {
  t.field("temp", &DropSchool::temp)
      .field("nextParticle", &DropSchool::nextParticle)
      .field("Destination", &DropSchool::Destination)
      .field("GM", &DropSchool::GM)
      .field("FatherPositionOut", &DropSchool::FatherPositionOut)
      .field("SonPositionOut", &DropSchool::SonPositionOut)
      .field("DaghterPositionOut", &DropSchool::DaghterPositionOut)
      .field("MotherPositionOut", &DropSchool::MotherPositionOut)
      .field("SonOut", &DropSchool::SonOut)
      .field("DaughterOut", &DropSchool::DaughterOut)
      .field("FatherOut", &DropSchool::FatherOut)
      .field("MotherOut", &DropSchool::MotherOut);
}

}  // namespace fd

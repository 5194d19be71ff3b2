/*
 * Gives a walker its next target when a tagged body enters the trigger, and sets it walking after
 * a delay. The destination is handed over at once, while StartWalk enables the components later.
 */
#include "game/npc/assign_destinations.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

void AssignDestinations::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Teachers")) return;
  SceneObject* person = get(Person);
  NavMeshTest* walker = person ? person->get<NavMeshTest>() : nullptr;
  FD_CHECK_OR_REPORT(walker, "Person is empty or has no NavMeshTest; nobody is sent on");
  walker->Destination = NextDestination;
  // The string matches the op registered in describe; keep the two the same.
  invoke("StartWalk", kStartDelay);
}

void AssignDestinations::StartWalk() {
  world().log().info("idr b a na");
  // Looked up again because Person may have gone during the delay, which ends the walk quietly.
  SceneObject* person = get(Person);
  if (!person) return;
  if (auto* agent = person->get<NavAgent>()) agent->set_enabled(true);
  else report_problem("Person has no NavAgent to walk with");
  if (auto* walker = person->get<NavMeshTest>()) walker->set_enabled(true);
}

void AssignDestinations::describe(TypeBuilder<AssignDestinations>& t) {
  t.field("NextDestination", &AssignDestinations::NextDestination).field("Person", &AssignDestinations::Person);
  t.op("StartWalk", &AssignDestinations::StartWalk);
}

}  // namespace fd

/*
 * Does all its work in start, in an order where each early return keeps the steps before it: Obj
 * is shown and placed first, and only then considered for walking.
 */
#include "game/npc/take_position.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

void TakePosition::start() {
  world().destroy(*this);  // at the end of this frame, whatever happens below
  SceneObject* obj = get(Obj);
  FD_CHECK_OR_REPORT(obj, "Obj is empty; nothing is placed");
  obj->set_active(true);
  obj->set_position(object().position());
  obj->set_rotation(object().rotation());
  if (!meshOn) return;
  auto* agent = obj->get<NavAgent>();
  auto* walker = obj->get<NavMeshTest>();
  // Without both components Obj still stands at its new place, but is given no target.
  FD_CHECK_OR_REPORT(agent && walker, obj->path() + " has no NavAgent and NavMeshTest to walk with");
  agent->set_enabled(true);
  walker->set_enabled(true);
  // Handed over unchecked; if it is empty, the walker reports that in its own update.
  walker->Destination = Destination;
}

void TakePosition::describe(TypeBuilder<TakePosition>& t) {
  t.field("Obj", &TakePosition::Obj).field("meshOn", &TakePosition::meshOn).field("Destination", &TakePosition::Destination);
}

}  // namespace fd

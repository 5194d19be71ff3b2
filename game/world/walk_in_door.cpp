/*
 * Passes the doors' calls on to the leaf's controller and the two object lists, looking the
 * controller up afresh on each call.
 */
#include "game/world/walk_in_door.h"

#include "engine/anim/animation_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/world/door_leaf.h"

namespace fd {

// Null both when Door is unset and when it has no controller; start reports the two with one
// message.
AnimationController* WalkInDoor::leaf() const {
  SceneObject* door = get(Door);
  return door ? door->get<AnimationController>() : nullptr;
}

void WalkInDoor::start() {
  if (!leaf()) report_problem("Door is not set or has no animation controller");
  bool volume = false;
  // One trigger among several colliders is enough.
  for (Collider* c : object().get_all<Collider>()) volume = volume || c->is_trigger;
  if (!volume) report_problem("no trigger volume on this object");
}

void WalkInDoor::Enables() { set_active(EnableObj, true); }

void WalkInDoor::Disables() { set_active(DisableObj, false); }

void WalkInDoor::set_door(std::string_view parameter, bool open) const {
  set_leaf_open(leaf(), parameter, open);
}

}  // namespace fd

/*
 * Clears both door flags when a member or a walker leaves, and goes on to the lists only for the
 * member.
 */
#include "game/world/close_door.h"

#include "engine/scene/world.h"

namespace fd {

void CloseDoor::on_trigger_exit(SceneObject& other) {
  const bool member = other.compare_tag(kMember);
  if (!member && !other.compare_tag(kWalker)) return;
  set_door("In", false);
  set_door("Out", false);
  if (!member) return;
  Enables();
  Disables();
}

void CloseDoor::describe(TypeBuilder<CloseDoor>& t) { describe_walk_in(t); }

}  // namespace fd

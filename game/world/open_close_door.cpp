/*
 * Stay and exit share one bool and keep no count of bodies: when one of two leaves, "Open" is
 * cleared until the other's next stay call.
 */
#include "game/world/open_close_door.h"

#include "engine/scene/world.h"

namespace fd {

void OpenCloseDoor::on_trigger_stay(SceneObject& other) {
  const bool member = other.compare_tag(kMember);
  if (!member && !other.compare_tag(kWalker)) return;
  set_door("Open", true);
  if (!member) return;
  Enables();
  Disables();
}

void OpenCloseDoor::on_trigger_exit(SceneObject& other) {
  if (other.compare_tag(kMember) || other.compare_tag(kWalker)) set_door("Open", false);
}

void OpenCloseDoor::describe(TypeBuilder<OpenCloseDoor>& t) { describe_walk_in(t); }

}  // namespace fd

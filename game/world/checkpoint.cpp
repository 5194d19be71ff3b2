/*
 * Handles one link of a route in a single trigger entry: it marks itself reached, switches its
 * lists, queues its own removal and then shows the next link.
 */
#include "game/world/checkpoint.h"

#include "engine/scene/world.h"

namespace fd {

void Checkpoint::Enable() { set_active(EnableObjects, true); }

void Checkpoint::Disable() { set_active(DisableObject, false); }

void Checkpoint::on_trigger_enter(SceneObject& other) {
  if (reached_ || !other.compare_tag("Player")) return;
  reached_ = true;
  Enable();
  Disable();
  // Removal waits for the end of the frame, so the lines below can still use this object's fields.
  world().destroy(object().id());
  if (NoPoint) return;
  FD_CHECK_OR_REPORT(get(nextCheckpoint), "nextCheckpoint is empty and NoPoint is not set, so the route ends here");
  set_active(nextCheckpoint, true);
}

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
  t.field("nextCheckpoint", &Checkpoint::nextCheckpoint)
      .field("NoPoint", &Checkpoint::NoPoint)
      .field("EnableObjects", &Checkpoint::EnableObjects)
      .field("DisableObject", &Checkpoint::DisableObject);
  t.op("Enable", &Checkpoint::Enable).op("Disable", &Checkpoint::Disable);
}

}  // namespace fd

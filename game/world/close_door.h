#pragma once
// The volume around a walk-in door (walk_in_door.h) that shuts it: a body tagged "Player" or
// "OtherPlayers" leaving clears both "In" and "Out", so it closes the leaf whichever way an OpenDoor
// swung it. Only the member's own leaving (tagged "Player") switches the lists: a walker, a ball or
// any other body that passes through leaves the scene as it was.
#include "game/world/walk_in_door.h"

namespace fd {

class CloseDoor : public WalkInDoor {
 public:
  void on_trigger_exit(SceneObject& other) override;
  static void describe(TypeBuilder<CloseDoor>& t);
};

}  // namespace fd

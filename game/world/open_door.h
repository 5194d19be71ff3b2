#pragma once
// The volume in front of a walk-in door (walk_in_door.h) that swings it open: a body tagged "Player"
// or "OtherPlayers" entering sets "In" (DoorIn) or "Out" on the leaf. The member (tagged "Player")
// also reaches for it ("DoorGrab" played on his animation controller) and switches the lists; a
// walker does neither. A CloseDoor volume shuts the leaf again.
#include "game/world/walk_in_door.h"

namespace fd {

class OpenDoor : public WalkInDoor {
 public:
  bool DoorIn = false;  // opens with "In" (swinging away from this side) rather than "Out"

  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<OpenDoor>& t);
};

}  // namespace fd

#pragma once
// A walk-in door (walk_in_door.h) that stands open while somebody is in its volume: every physics
// step a body tagged "Player" or "OtherPlayers" stays inside holds "Open" on the leaf, and its leaving
// clears it. While the member (tagged "Player") stands inside, the lists are applied again on every
// step, so a list object that something else switched in the meantime is switched back.
#include "game/world/walk_in_door.h"

namespace fd {

class OpenCloseDoor : public WalkInDoor {
 public:
  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;
  static void describe(TypeBuilder<OpenCloseDoor>& t);
};

}  // namespace fd

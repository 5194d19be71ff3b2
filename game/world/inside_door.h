#pragma once
// A door volume that opens the leaf with "OpenI": the volume on the door's back side, so that the leaf
// swings away from the member (door_volume.h says what a door volume does).
#include "game/world/door_volume.h"

namespace fd {

class InsideDoor : public DoorVolume {
 public:
  std::string_view parameter() const override { return "OpenI"; }
  static void describe(TypeBuilder<InsideDoor>& t);
};

}  // namespace fd

#pragma once
// A door volume that opens the leaf with "OpenO": the volume on the door's front side, so that the leaf
// swings away from the member (door_volume.h says what a door volume does).
#include "game/world/door_volume.h"

namespace fd {

class OutsideDoor : public DoorVolume {
 public:
  std::string_view parameter() const override { return "OpenO"; }
  static void describe(TypeBuilder<OutsideDoor>& t);
};

}  // namespace fd

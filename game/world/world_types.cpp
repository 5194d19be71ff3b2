/*
 * Fills the caller's registry with the door manager and three house door classes, each under a
 * name equal to its class name.
 */
#include "game/world/world_types.h"

#include "game/world/door_manager.h"
#include "game/world/inside_door.h"
#include "game/world/main_door.h"
#include "game/world/outside_door.h"

namespace fd {

void register_world_types(TypeRegistry& registry) {
  registry.add<DoorManager>("DoorManager");
  registry.add<OutsideDoor>("OutsideDoor");
  registry.add<InsideDoor>("InsideDoor");
  registry.add<MainDoor>("MainDoor");
}

}  // namespace fd

#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the classes of the house doors: DoorManager, OutsideDoor, InsideDoor and MainDoor.
void register_world_types(TypeRegistry& registry);

}  // namespace fd

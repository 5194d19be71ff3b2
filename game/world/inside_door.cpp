/*
 * Registers the shared door fields and methods for this concrete type through describe_door.
 */
#include "game/world/inside_door.h"

#include "engine/anim/animation_controller.h"
#include "game/core/game_manager.h"
#include "game/world/door_manager.h"

namespace fd {

void InsideDoor::describe(TypeBuilder<InsideDoor>& t) { describe_door(t); }

}  // namespace fd

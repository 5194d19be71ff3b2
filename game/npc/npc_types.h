#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the classes of characters that walk on their own: the walker NavMeshTest and the
// components that give targets (OtherDestinations, OtherPositions, RandomDestinations,
// AssignDestinations, NextDestination, TakePosition, DogWalk).
void register_npc_types(TypeRegistry& registry);

}  // namespace fd

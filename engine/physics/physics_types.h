#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers Collider, RigidBody and CharacterMover.
void register_physics_types(TypeRegistry& registry);

}  // namespace fd

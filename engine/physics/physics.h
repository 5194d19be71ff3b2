#pragma once
// The physics module. Colliders, trigger volumes, rigid bodies, the character mover, vehicles and
// line tests, on Bullet. Bullet's types stay in the .cpp files and internal/.
//
// Public headers: character_mover.h, collider.h, physics_world.h, pose.h, rigid_body.h,
//   shape_desc.h, vehicle.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Components: Collider, RigidBody, CharacterMover.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_physics_types(TypeRegistry& registry);

}  // namespace fd

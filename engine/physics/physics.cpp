/*
 * Registers the physics component classes with the type registry under fixed string names, which
 * scene files use to refer to them.
 */
#include "engine/physics/physics.h"

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace fd {

void register_physics_types(TypeRegistry& registry) {
  registry.add<Collider>("Collider");
  registry.add<RigidBody>("RigidBody");
  registry.add<CharacterMover>("CharacterMover");
}

}  // namespace fd

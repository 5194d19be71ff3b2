#include "engine/engine_types.h"

#include "engine/physics/physics_types.h"

namespace fd {

void register_engine_types(TypeRegistry& registry) {
  // Each engine facility adds its component classes here, one line each.
  register_physics_types(registry);
}

}  // namespace fd

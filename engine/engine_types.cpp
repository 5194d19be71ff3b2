#include "engine/engine_types.h"

#include "engine/nav/nav_types.h"

namespace fd {

void register_engine_types(TypeRegistry& registry) {
  // Each engine facility adds its component classes here, one line each.
  register_nav_types(registry);
}

}  // namespace fd

#include "engine/engine_types.h"

#include "engine/render/render_types.h"

namespace fd {

void register_engine_types(TypeRegistry& registry) {
  // Each engine facility adds its component classes here, one line each.
  register_render_types(registry);
}

}  // namespace fd

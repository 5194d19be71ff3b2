#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the engine's own component classes (renderers, colliders, UI widgets, ...).
void register_engine_types(TypeRegistry& registry);

}  // namespace fd

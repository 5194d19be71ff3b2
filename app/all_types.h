#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// The component classes of every engine module.
void register_engine_types(TypeRegistry& registry);
// Every component class the executable knows: the engine's, then the game's.
void register_all_types(TypeRegistry& registry);

}  // namespace fd

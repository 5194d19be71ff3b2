#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// NavAgent and NavSurface.
void register_nav_types(TypeRegistry& registry);

}  // namespace fd

#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the kits' component classes: the vehicle kit's CarController and Dashboard.
void register_kits_types(TypeRegistry& registry);

}  // namespace fd

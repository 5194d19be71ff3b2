#pragma once
// Registers the car's boarding, exit points and boarding places.
#include "engine/scene/type_info.h"

namespace fd {

void register_car_types(TypeRegistry& registry);

}  // namespace fd

#pragma once
// Registers the household task components: the task, carry and talk points, the food counter, the
// cash machine, carried props, the hand-washing point and the seats.
#include "engine/scene/type_info.h"

namespace fd {

void register_kitchen_types(TypeRegistry& registry);

}  // namespace fd

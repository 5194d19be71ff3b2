#pragma once
// Registers the walking components: locomotion, the sprint switch, the walking animation, the orbit
// camera and the slider-layout controls.
#include "engine/scene/type_info.h"

namespace fd {

void register_walking_types(TypeRegistry& registry);

}  // namespace fd

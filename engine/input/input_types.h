#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the on-screen controls' component classes: Joystick, LookArea, TouchButton.
void register_input_types(TypeRegistry& registry);

}  // namespace fd

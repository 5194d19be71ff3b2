#pragma once
// The input module. The touch-input kit over the input state: joystick, camera-turning area, touch
// buttons, and the bindings of desktop devices to axes and buttons.
//
// Public headers: device_bindings.h, device_event.h, joystick.h, look_area.h, touch_button.h,
//   touch_control.h, touch_control_system.h.
// Components: Joystick, LookArea, TouchButton.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_input_types(TypeRegistry& registry);

}  // namespace fd

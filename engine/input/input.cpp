/*
 * Enters the on-screen touch controls in the type registry under the names that scene files use.
 */
#include "engine/input/input.h"

#include "engine/input/joystick.h"
#include "engine/input/look_area.h"
#include "engine/input/touch_button.h"

namespace fd {

void register_input_types(TypeRegistry& registry) {
  registry.add<Joystick>("Joystick");
  registry.add<LookArea>("LookArea");
  registry.add<TouchButton>("TouchButton");
}

}  // namespace fd

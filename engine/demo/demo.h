#pragma once
// The demo module. Small behaviours of the demonstration scenes (Playground, Showroom): a keyboard
// walker, a trigger lamp, a wanderer.
//
// Public headers: keyboard_walker.h, trigger_light.h, wanderer.h.
// Components: KeyboardWalker, TriggerLight, Wanderer.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_demo_types(TypeRegistry& registry);

}  // namespace fd

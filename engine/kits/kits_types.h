#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the kits' component classes: the vehicle kit's CarController and Dashboard, the minimap
// kit's MinimapController and MapMarker, the StartCall authoring hook, and the demonstration scenes' walker, trigger light,
// wanderer and follow camera.
void register_kits_types(TypeRegistry& registry);

}  // namespace fd

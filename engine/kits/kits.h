#pragma once
// The kits module. The vehicle kit (drivable car, dashboard, follow camera), the minimap kit (map
// controller, markers) and authoring hooks (StartCall).
//
// Public headers: car_controller.h, car_input.h, dashboard.h, follow_camera.h, map_marker.h,
//   minimap_bezel.h, minimap_controller.h, start_call.h.
// Components: CarController, Dashboard, MinimapController, MapMarker, StartCall, FollowCamera.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_kits_types(TypeRegistry& registry);

}  // namespace fd

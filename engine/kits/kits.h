#pragma once
// The kits module. The vehicle kit (drivable car, dashboard, follow camera), the way-finding kit
// (map controller, markers, the screen-edge arrow to the goal), a scene's pause while the player is
// away, and authoring hooks (StartCall).
//
// Public headers: car_controller.h, car_input.h, dashboard.h, follow_camera.h, goal_arrow.h,
//   goal_arrow_picture.h, map_marker.h, minimap_bezel.h, minimap_controller.h, pause_when_away.h,
//   start_call.h.
// Components: CarController, Dashboard, MinimapController, MapMarker, GoalArrow, PauseWhenAway,
//   StartCall, FollowCamera.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_kits_types(TypeRegistry& registry);

}  // namespace fd

#pragma once
// The nav module. Navigation: baking a mesh from the scene's surfaces (Recast), paths and agents
// (Detour, DetourCrowd), the bake cache.
//
// Public headers: nav_agent.h, nav_bake.h, nav_bake_settings.h, nav_cache.h, nav_mesh.h,
//   nav_obstacle.h, nav_status.h, nav_surface.h, nav_system.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Components: NavAgent, NavObstacle, NavSurface.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_nav_types(TypeRegistry& registry);

}  // namespace fd

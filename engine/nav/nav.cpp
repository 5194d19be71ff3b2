/*
 * Enters the navigation components in the type registry, each under the same name as its C++
 * class.
 */
#include "engine/nav/nav.h"

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"

namespace fd {

void register_nav_types(TypeRegistry& registry) {
  registry.add<NavAgent>("NavAgent");
  registry.add<NavObstacle>("NavObstacle");
  registry.add<NavSurface>("NavSurface");
}

}  // namespace fd

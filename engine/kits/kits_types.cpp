#include "engine/kits/kits_types.h"

#include "engine/kits/car_controller.h"
#include "engine/kits/dashboard.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"

namespace fd {

void register_kits_types(TypeRegistry& registry) {
  // Vehicle kit.
  registry.add<CarController>("CarController");
  registry.add<Dashboard>("Dashboard");
  // Minimap kit.
  registry.add<MinimapController>("MinimapController");
  registry.add<MapMarker>("MapMarker");
}

}  // namespace fd

#include "engine/kits/kits_types.h"

#include "engine/kits/car_controller.h"
#include "engine/kits/dashboard.h"
#include "engine/kits/follow_camera.h"
#include "engine/kits/keyboard_walker.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/kits/start_call.h"
#include "engine/kits/trigger_light.h"
#include "engine/kits/wanderer.h"

namespace fd {

void register_kits_types(TypeRegistry& registry) {
  // Vehicle kit.
  registry.add<CarController>("CarController");
  registry.add<Dashboard>("Dashboard");
  // Minimap kit.
  registry.add<MinimapController>("MinimapController");
  registry.add<MapMarker>("MapMarker");
  // Authoring hook: a call made a while after the first frame.
  registry.add<StartCall>("StartCall");
  // Small behaviours of the demonstration scenes.
  registry.add<KeyboardWalker>("KeyboardWalker");
  registry.add<TriggerLight>("TriggerLight");
  registry.add<Wanderer>("Wanderer");
  registry.add<FollowCamera>("FollowCamera");
}

}  // namespace fd

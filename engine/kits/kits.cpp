#include "engine/kits/kits.h"

#include "engine/kits/car_controller.h"
#include "engine/kits/dashboard.h"
#include "engine/kits/follow_camera.h"
#include "engine/kits/goal_arrow.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/kits/pause_when_away.h"
#include "engine/kits/start_call.h"

namespace fd {

void register_kits_types(TypeRegistry& registry) {
  // Vehicle kit.
  registry.add<CarController>("CarController");
  registry.add<Dashboard>("Dashboard");
  // Minimap kit.
  registry.add<MinimapController>("MinimapController");
  registry.add<MapMarker>("MapMarker");
  registry.add<GoalArrow>("GoalArrow");
  // A scene that stands still while its window is minimised or out of focus.
  registry.add<PauseWhenAway>("PauseWhenAway");
  // Authoring hook: a call made a while after the first frame.
  registry.add<StartCall>("StartCall");
  // The car camera (the demonstration scenes use it too).
  registry.add<FollowCamera>("FollowCamera");
}

}  // namespace fd

/*
 * Ties fourteen behaviour classes to the text names they are registered under, the three walk-in
 * doors among them. Each add is instantiated with its class, hence one include for each.
 */
#include "game/world/world_props_types.h"

#include "game/world/chair_back.h"
#include "game/world/close_door.h"
#include "game/world/change_position.h"
#include "game/world/checkpoint.h"
#include "game/world/close_object.h"
#include "game/world/counter.h"
#include "game/world/hide_me.h"
#include "game/world/look_me.h"
#include "game/world/map_marker_on_off.h"
#include "game/world/object_off.h"
#include "game/world/object_trigger_animation.h"
#include "game/world/on_off.h"
#include "game/world/open_close_door.h"
#include "game/world/open_door.h"

namespace fd {

// The name is a literal apart from the type, so renaming a class leaves its registered name as it
// was. A new behaviour needs both its include and a line here.
void register_world_props_types(TypeRegistry& registry) {
  registry.add<OpenDoor>("OpenDoor");
  registry.add<CloseDoor>("CloseDoor");
  registry.add<OpenCloseDoor>("OpenCloseDoor");
  registry.add<Checkpoint>("Checkpoint");
  registry.add<ChangePosition>("ChangePosition");
  registry.add<MapMarkerOnOff>("MapMarkerOnOff");
  registry.add<OnOff>("OnOff");
  registry.add<CloseObject>("CloseObject");
  registry.add<ObjectOff>("ObjectOff");
  registry.add<ObjectTriggerAnimation>("ObjectTriggerAnimation");
  registry.add<HideMe>("HideMe");
  registry.add<LookMe>("LookMe");
  registry.add<ChairBack>("ChairBack");
  registry.add<Counter>("Counter");
}

}  // namespace fd

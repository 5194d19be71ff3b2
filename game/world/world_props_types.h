#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the small trigger-driven behaviours of the town: check-points, scene swaps behind a fade,
// minimap marker switches, toggles, self-timing objects, props that open, slide or circle, the
// seconds counter (Checkpoint, ChangePosition, MapMarkerOnOff, OnOff, CloseObject, ObjectOff,
// ObjectTriggerAnimation, HideMe, LookMe, ChairBack, Counter).
void register_world_props_types(TypeRegistry& registry);

}  // namespace fd

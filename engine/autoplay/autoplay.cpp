/*
 * Registers GoalMarker under a string literal that scene files rely on.
 */
#include "engine/autoplay/autoplay.h"

#include "engine/autoplay/goal_marker.h"

namespace fd {

void register_autoplay_types(TypeRegistry& registry) { registry.add<GoalMarker>("GoalMarker"); }

}  // namespace fd

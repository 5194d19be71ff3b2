#pragma once
// The autoplay module: a player made of code that wins levels through the player's own input, and
// the goal markers levels author for it.
//
// Public headers: autoplay_bot.h, goal_finder.h, goal_marker.h.
// Components: GoalMarker.
// Modules it may use: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_autoplay_types(TypeRegistry& registry);

}  // namespace fd

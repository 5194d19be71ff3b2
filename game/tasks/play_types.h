#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the play and party games' classes: the dance floor and its dancers, the birthday
// party, hide-and-seek, the catch game and the race.
void register_play_types(TypeRegistry& registry);

}  // namespace fd

#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers every component class of the game, so that scene files and the console can name them.
void register_game_types(TypeRegistry& registry);

}  // namespace fd

/*
 * Passes one type registry through the engine's registration, then the game's.
 */
#include "app/all_types.h"

#include "engine/engine_types.h"
#include "game/game_types.h"

namespace fd {

void register_all_types(TypeRegistry& registry) {
  register_engine_types(registry);
  register_game_types(registry);
}

}  // namespace fd

#include "game/game_types.h"

namespace fd {

void register_game_types(TypeRegistry& registry) {
  // The game's components are added here as they are written, one line each.
  (void)registry;
}

}  // namespace fd

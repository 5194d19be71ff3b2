/*
 * Binds each football component class to the string name the registry knows it by.
 */
#include "game/tasks/football_types.h"

#include "game/tasks/foot_ball.h"
#include "game/tasks/play_game.h"

namespace fd {

void register_football_types(TypeRegistry& registry) {
  registry.add<FootBall>("FootBall");
  registry.add<PlayGame>("PlayGame");
}

}  // namespace fd

/*
 * Ties the classes of the play and party games to the names the registry holds them under, with
 * one add call for each class.
 */
#include "game/tasks/play_types.h"

#include "game/tasks/birthday_finish.h"
#include "game/tasks/catch_and_win.h"
#include "game/tasks/catch_us.h"
#include "game/tasks/dancers.h"
#include "game/tasks/do_the_dance.h"
#include "game/tasks/find_friends.h"
#include "game/tasks/jumper.h"
#include "game/tasks/race_starter.h"
#include "game/tasks/racer_jump.h"

namespace fd {

// The string stands apart from the C++ name: renaming a class leaves its registered name unchanged
// until the string is edited too.
void register_play_types(TypeRegistry& registry) {
  registry.add<DoTheDance>("DoTheDance");
  registry.add<Dancers>("Dancers");
  registry.add<BirthdayFinish>("BirthdayFinish");
  registry.add<FindFriends>("FindFriends");
  registry.add<CatchUs>("CatchUs");
  registry.add<CatchAndWin>("CatchAndWin");
  registry.add<RaceStarter>("RaceStarter");
  registry.add<RacerJump>("RacerJump");
  registry.add<Jumper>("Jumper");
}

}  // namespace fd

/*
 * Starts the race in a single call: LetsRun() switches off the controller's LevelNineRace object
 * and the start line, then sets each opponent's RacerJump going.
 */
#include "game/tasks/race_starter.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/tasks/racer_jump.h"

namespace fd {

void RaceStarter::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void RaceStarter::LetsRun() {
  if (GameManager* gm = get(GM)) set_active(gm->LevelNineRace, false);
  set_active(StartLine, false);
  for (ObjectRef ref : Opponents) {
    SceneObject* o = get(ref);
    // An entry that resolves to nothing is treated like one without a RacerJump: it is reported
    // and skipped, and the others still start.
    RacerJump* racer = o ? o->get<RacerJump>() : nullptr;
    if (!racer) {
      report_problem("an entry of Opponents carries no RacerJump, so it does not run");
      continue;
    }
    racer->RaceStarted();
  }
}

void RaceStarter::describe(TypeBuilder<RaceStarter>& t) {
  t.field("Opponents", &RaceStarter::Opponents).field("GM", &RaceStarter::GM).field("StartLine", &RaceStarter::StartLine);
  t.op("LetsRun", &RaceStarter::LetsRun);
}

}  // namespace fd

/*
 * Plays the arrival at the party as a chain of delayed calls: the trigger starts the fade and
 * schedules Scene, which swaps the objects and schedules Finish, which completes the level.
 * Counted from the arrival, the swap comes at 1 s and the completion at 3 s.
 */
#include "game/tasks/birthday_finish.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
constexpr float kSceneDelay = 1;   // s: the fade is dark by then
constexpr float kFinishDelay = 2;  // s of party before the level completes
}  // namespace

void BirthdayFinish::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void BirthdayFinish::on_trigger_enter(SceneObject& other) {
  if (arrived_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  FD_CHECK_OR_REPORT(gm, "no level controller in the scene, so the party never ends the level");
  // Set after the controller check, so an arrival without a controller does not use up the single
  // start.
  arrived_ = true;
  gm->ImageFade();
  invoke("Scene", kSceneDelay);
  set_active(gm->Controls, false);
  gm->GuiOff();
}

void BirthdayFinish::Scene() {
  Enables();
  Disables();
  invoke("Finish", kFinishDelay);
}

void BirthdayFinish::Finish() {
  if (GameManager* gm = get(GM)) gm->LevelComplete();
}

void BirthdayFinish::Enables() { set_active(EnableObjects, true); }

void BirthdayFinish::Disables() { set_active(DisableObjects, false); }

void BirthdayFinish::describe(TypeBuilder<BirthdayFinish>& t) {
  t.field("GM", &BirthdayFinish::GM)
      .field("EnableObjects", &BirthdayFinish::EnableObjects)
      .field("DisableObjects", &BirthdayFinish::DisableObjects);
  // The names Scene and Finish are also the strings given to invoke, so rename them together.
  t.op("Enables", &BirthdayFinish::Enables)
      .op("Disables", &BirthdayFinish::Disables)
      .op("Scene", &BirthdayFinish::Scene)
      .op("Finish", &BirthdayFinish::Finish);
}

}  // namespace fd

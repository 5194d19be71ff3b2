/*
 * Finds the level controller on creation and fails the level through it; without a controller an
 * entry does nothing.
 */
#include "game/tasks/catch_in_range.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void CatchInRange::on_create() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void CatchInRange::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  if (GameManager* gm = get(GM)) gm->failLevel();
}

}  // namespace fd

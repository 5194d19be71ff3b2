/*
 * Turns trigger events into showing and hiding one button, with the same filter on both, so a body
 * that cannot show it cannot hide it either.
 */
#include "game/player/boarding_place.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void BoardingPlace::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

bool BoardingPlace::is_member(const SceneObject& other) const {
  if (!other.compare_tag("Player")) return false;
  const GameManager* gm = get(GM);
  // With no level controller the car cannot be told apart, so nobody counts.
  return gm && other.id() != gm->Car.id;
}

void BoardingPlace::on_trigger_stay(SceneObject& other) {
  if (!is_member(other)) return;
  if (const GameManager* gm = get(GM)) set_active(gm->CarInButton, true);
}

void BoardingPlace::on_trigger_exit(SceneObject& other) {
  if (!is_member(other)) return;
  if (const GameManager* gm = get(GM)) set_active(gm->CarInButton, false);
}

}  // namespace fd

/*
 * Turns the car's entry into a trigger into a single CarPlayer::OutOfCar call, matching the body's
 * id against the level controller's Car; without a controller nothing happens.
 */
#include "game/player/out_of_car.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/car_player.h"

namespace fd {

void OutOfCar::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

void OutOfCar::on_trigger_enter(SceneObject& other) {
  if (used_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm || other.id() != gm->Car.id) return;
  used_ = true;
  // The object lasts until the end of the frame, so IfNext can still be read below.
  world().destroy(object().id());
  if (auto* car = other.get<CarPlayer>()) {
    car->OutOfCar();
  } else {
    report_problem("the level controller's Car has no CarPlayer, so nobody gets out");
  }
  set_active(IfNext, true);
}

void OutOfCar::describe(TypeBuilder<OutOfCar>& t) { t.field("IfNext", &OutOfCar::IfNext).field("GM", &OutOfCar::GM); }

}  // namespace fd

/*
 * Enters the four car components in the scene's type registry, each under the name of its own
 * class.
 */
#include "game/player/car_types.h"

#include "game/player/car_player.h"
#include "game/player/get_player.h"
#include "game/player/out_of_car.h"
#include "game/player/sit_player.h"

namespace fd {

void register_car_types(TypeRegistry& registry) {
  registry.add<CarPlayer>("CarPlayer");
  registry.add<SitPlayer>("SitPlayer");
  registry.add<GetPlayer>("GetPlayer");
  registry.add<OutOfCar>("OutOfCar");
}

}  // namespace fd

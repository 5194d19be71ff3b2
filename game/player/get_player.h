#pragma once
// A boarding place that a level puts where its car stands at some stage (at home, or where the car
// was left): the same as the car's SitPlayer, without a marker of its own. See BoardingPlace.
#include "game/player/boarding_place.h"

namespace fd {

class GetPlayer : public BoardingPlace {
 public:
  static void describe(TypeBuilder<GetPlayer>& t);
};

}  // namespace fd

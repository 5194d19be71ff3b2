#pragma once
// The car's own boarding place, beside the driver's door: the object that carries it also carries
// the place's minimap marker, and the car's CarPlayer refers to it (shown in the levels that board
// there, switched off on boarding). See BoardingPlace for what it does.
#include "game/player/boarding_place.h"

namespace fd {

class SitPlayer : public BoardingPlace {
 public:
  static void describe(TypeBuilder<SitPlayer>& t);
};

}  // namespace fd

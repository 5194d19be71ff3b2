/*
 * Gives the registry each home care component class together with the string name it goes by; both
 * are spelled alike throughout.
 */
#include "game/tasks/home_care_types.h"

#include "game/tasks/bathroom.h"
#include "game/tasks/safai_program.h"
#include "game/tasks/sit_here.h"
#include "game/tasks/wash_hands.h"

namespace fd {

void register_home_care_types(TypeRegistry& registry) {
  registry.add<Bathroom>("Bathroom");
  registry.add<WashHands>("WashHands");
  registry.add<SafaiProgram>("SafaiProgram");
  registry.add<SitHere>("SitHere");
}

}  // namespace fd

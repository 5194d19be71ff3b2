/*
 * Ties each walking component to the text name it is registered under.
 */
#include "game/npc/npc_types.h"

#include "game/npc/assign_destinations.h"
#include "game/npc/dog_walk.h"
#include "game/npc/nav_mesh_test.h"
#include "game/npc/next_destination.h"
#include "game/npc/other_destinations.h"
#include "game/npc/other_positions.h"
#include "game/npc/random_destinations.h"
#include "game/npc/take_position.h"

namespace fd {

void register_npc_types(TypeRegistry& registry) {
  // The name is a string apart from the class, so renaming a class leaves its registered name as
  // it was until the string is changed too.
  registry.add<NavMeshTest>("NavMeshTest");
  registry.add<OtherDestinations>("OtherDestinations");
  registry.add<OtherPositions>("OtherPositions");
  registry.add<RandomDestinations>("RandomDestinations");
  registry.add<AssignDestinations>("AssignDestinations");
  registry.add<NextDestination>("NextDestination");
  registry.add<TakePosition>("TakePosition");
  registry.add<DogWalk>("DogWalk");
}

}  // namespace fd

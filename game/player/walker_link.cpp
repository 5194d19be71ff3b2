/*
 * Switches a character's own walking on or off and gives it a destination, working with whichever
 * of the two navigation components it has.
 */
#include "game/player/walker_link.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

void set_walking_on_own(SceneObject& character, bool enabled) {
  if (auto* agent = character.get<NavAgent>()) agent->set_enabled(enabled);
  if (auto* walker = character.get<NavMeshTest>()) walker->set_enabled(enabled);
}

bool send_walking_to(SceneObject& character, ObjectRef destination) {
  SceneObject* target = character.world().get(destination);
  if (!target) return false;
  // The walker wins over the agent and is handed the object reference, whereas the agent below
  // gets only a fixed position.
  if (auto* walker = character.get<NavMeshTest>()) {
    walker->Destination = destination;
    return true;
  }
  auto* agent = character.get<NavAgent>();
  if (!agent) return false;
  agent->set_destination(target->position());
  return true;
}

}  // namespace fd

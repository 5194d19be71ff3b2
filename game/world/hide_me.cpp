/*
 * Switches off walkers that enter; bodies with other tags are ignored.
 */
#include "game/world/hide_me.h"

#include "engine/scene/world.h"

namespace fd {

void HideMe::on_trigger_enter(SceneObject& other) {
  if (other.compare_tag("OtherPlayers")) other.set_active(false);
}

}  // namespace fd

/*
 * Enters seven walking components in the type registry, each under its class name as a string. The
 * component headers are included here and not in the header, so a caller of the registration does
 * not pull them in.
 */
#include "game/player/walking_types.h"

#include "game/player/move_mouse.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_control.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/player_rotate.h"
#include "game/player/rpg_camera.h"

namespace fd {

void register_walking_types(TypeRegistry& registry) {
  registry.add<PlayerMove>("PlayerMove");
  registry.add<PlayerInputControllerC>("PlayerInputControllerC");
  registry.add<PlayerAnimationC>("PlayerAnimationC");
  registry.add<RPGCamera>("RPGCamera");
  registry.add<PlayerControl>("PlayerControl");
  registry.add<PlayerRotate>("PlayerRotate");
  registry.add<MoveMouse>("MoveMouse");
}

}  // namespace fd

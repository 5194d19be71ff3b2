/*
 * Passes one caller-owned registry through the registration function of each engine module and
 * then the game's, in a fixed order; a new engine module with components needs its call added to
 * this list.
 */
#include "app/all_types.h"

#include "engine/anim/anim.h"
#include "engine/autoplay/autoplay.h"
#include "engine/audio/audio.h"
#include "engine/demo/demo.h"
#include "engine/input/input.h"
#include "engine/kits/kits.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/game_types.h"

namespace fd {

void register_engine_types(TypeRegistry& registry) {
  // Each engine module with components registers them here, one line each.
  register_anim_types(registry);
  register_physics_types(registry);
  register_render_types(registry);
  register_ui_types(registry);
  register_audio_types(registry);
  register_nav_types(registry);
  register_input_types(registry);
  register_kits_types(registry);
  register_demo_types(registry);
  register_service_types(registry);
  register_autoplay_types(registry);
}

void register_all_types(TypeRegistry& registry) {
  // Calls the engine-only entry point instead of repeating its list, so both entry points register
  // the same engine classes.
  register_engine_types(registry);
  register_game_types(registry);
}

}  // namespace fd

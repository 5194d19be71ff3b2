/*
 * Fills the type registry by handing the same registry to the register function of each engine
 * facility in turn. A new facility needs both its header included here and its own call in the
 * list below.
 */
#include "engine/engine_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/input/input_types.h"
#include "engine/kits/kits_types.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/services/service_types.h"
#include "engine/ui/ui_types.h"

namespace fd {

void register_engine_types(TypeRegistry& registry) {
  // Each engine facility adds its component classes here, one line each.
  register_anim_types(registry);
  register_physics_types(registry);
  register_render_types(registry);
  register_ui_types(registry);
  register_audio_types(registry);
  register_nav_types(registry);
  register_input_types(registry);
  register_kits_types(registry);
  register_service_types(registry);
}

}  // namespace fd

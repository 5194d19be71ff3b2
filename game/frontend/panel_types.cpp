/*
 * Adds the character controls and the success banner to a type registry, each under its own class
 * name.
 */
#include "game/frontend/panel_types.h"

#include "engine/scene/type_info.h"
#include "game/frontend/character_controls.h"
#include "game/frontend/success_banner.h"

namespace fd {

void register_panel_types(TypeRegistry& registry) {
  registry.add<CharacterControls>("CharacterControls");
  registry.add<SuccessBanner>("SuccessBanner");
}

}  // namespace fd

/*
 * Fills a type registry with the game's component classes. Some are added here directly; the
 * others come from group functions that receive the same registry and add their own classes to it.
 */
#include "game/game_types.h"

#include "game/core/cl_progress.h"
#include "game/core/game_manager.h"
#include "game/core/quest.h"
#include "game/core/store_identity.h"
#include "game/core/t_text.h"
#include "game/core/title_card.h"
#include "game/core/win_statement.h"
#include "game/cutscenes/cutscene_types.h"
#include "game/frontend/frontend_types.h"
#include "game/frontend/panel_types.h"
#include "game/npc/npc_types.h"
#include "game/player/player_texture.h"
#include "game/player/select_car.h"
#include "game/player/selection_types.h"
#include "game/frontend/frontend_types.h"
#include "game/player/player_texture.h"
#include "game/player/select_car.h"
#include "game/services/services_types.h"
#include "game/player/walking_types.h"
#include "game/player/car_types.h"
#include "game/tasks/catch_in_range.h"
#include "game/tasks/home_care_types.h"
#include "game/tasks/football_types.h"
#include "game/tasks/kitchen_types.h"
#include "game/tasks/level_finisher.h"
#include "game/tasks/quiz_types.h"
#include "game/tasks/play_types.h"
#include "game/tasks/school_types.h"
#include "game/tasks/success.h"
#include "game/world/world_props_types.h"
#include "game/world/world_types.h"

namespace fd {

void register_game_types(TypeRegistry& registry) {
  // The game's components are added here as they are written, one line each.
  registry.add<GameManager>("GameManager");
  // The quoted name is what scene files and the console use, and it is independent of the C++
  // name. Renaming the class is harmless to scene data as long as the string stays; changing the
  // string breaks scenes that use it.
  registry.add<CLProgress>("CLProgress");
  registry.add<Quest>("Quest");
  registry.add<StoreIdentity>("StoreIdentity");
  registry.add<WinStatement>("WinStatement");
  registry.add<T_Text>("T_Text");
  registry.add<TitleCard>("TitleCard");
  registry.add<PlayerTexture>("PlayerTexture");
  registry.add<SelectCar>("SelectCar");
  registry.add<LevelFinisher>("LevelFinisher");
  registry.add<CatchInRange>("CatchInRange");
  registry.add<Success>("Success");
  // From here on each call covers a whole group, so a new class of such a group belongs in that
  // group's function and needs no line here.
  register_services_types(registry);
  register_cutscene_types(registry);
  register_selection_types(registry);
  // Brings in CharacterControls and SuccessBanner; adding either of them above as well would
  // register it twice.
  register_panel_types(registry);
  register_frontend_types(registry);
  register_walking_types(registry);
  register_car_types(registry);
  register_npc_types(registry);
  register_world_props_types(registry);
  register_home_care_types(registry);
  register_football_types(registry);
  register_school_types(registry);
  register_quiz_types(registry);
  register_kitchen_types(registry);
  register_play_types(registry);
  register_world_types(registry);
}

}  // namespace fd

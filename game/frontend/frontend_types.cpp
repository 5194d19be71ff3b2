/*
 * Ties the front end's component classes to the names a type registry knows them by, in a single
 * function that is handed the registry by its caller.
 */
#include "game/frontend/frontend_types.h"

#include "engine/scene/type_info.h"
#include "game/frontend/alert_panel.h"
#include "game/frontend/cl_manager.h"
#include "game/frontend/loading_canvas.h"
#include "game/frontend/loading_script.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/music_on.h"
#include "game/frontend/notice.h"
#include "game/frontend/settings_panel.h"
#include "game/frontend/version_label.h"

namespace fd {

// The strings are independent of the C++ identifiers: renaming a class leaves its registered name
// unchanged until the string is edited too.
void register_frontend_types(TypeRegistry& registry) {
  registry.add<LoadingCanvas>("LoadingCanvas");
  registry.add<MainMenu>("MainMenu");
  registry.add<LoadingScript>("LoadingScript");
  registry.add<MusicOn>("MusicOn");
  registry.add<VersionLabel>("VersionLabel");
  registry.add<SettingsPanel>("SettingsPanel");
  registry.add<CLManager>("CLManager");
  registry.add<Notice>("Notice");
  // The front end's notices hide themselves as the play scene's alerts do.
  registry.add<AlertPanel>("AlertPanel");
}

}  // namespace fd

/*
 * Switches the screen saver through SDL, and only while its video subsystem runs.
 */
#include "engine/platform/screen_awake.h"

#include <SDL.h>

namespace fd {

bool keep_screen_awake(bool awake) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (awake) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  return true;
}

}  // namespace fd

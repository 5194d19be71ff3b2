/*
 * Reads the native event as an SDL event and answers only for window events; a null pointer gives
 * no value.
 */
#include "engine/services/app_focus.h"

#include <SDL.h>

namespace fd {

std::optional<bool> foreground_change(const NativeEvent& event) {
  const auto* e = static_cast<const SDL_Event*>(event.sdl);
  if (!e || e->type != SDL_WINDOWEVENT) return std::nullopt;
  if (e->window.event == SDL_WINDOWEVENT_MINIMIZED) return false;
  if (e->window.event == SDL_WINDOWEVENT_RESTORED) return true;
  return std::nullopt;
}

}  // namespace fd

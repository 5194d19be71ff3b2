#include "engine/platform/app_focus.h"

#include <SDL.h>

namespace fd {

std::optional<bool> foreground_change(const NativeEvent& event) {
  const auto* e = static_cast<const SDL_Event*>(event.sdl);
  if (!e) return std::nullopt;
  // A phone build hears of leaving and reopening the app by these, not by the window.
  if (e->type == SDL_APP_DIDENTERBACKGROUND) return false;
  if (e->type == SDL_APP_DIDENTERFOREGROUND) return true;
  if (e->type != SDL_WINDOWEVENT) return std::nullopt;
  if (e->window.event == SDL_WINDOWEVENT_MINIMIZED) return false;
  // Also sent when a maximised window is made smaller: the app was in the foreground already, and
  // only a change of state reaches the ad network.
  if (e->window.event == SDL_WINDOWEVENT_RESTORED) return true;
  return std::nullopt;
}

std::optional<bool> focus_change(const NativeEvent& event) {
  const auto* e = static_cast<const SDL_Event*>(event.sdl);
  if (!e || e->type != SDL_WINDOWEVENT) return std::nullopt;
  if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) return false;
  if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return true;
  return std::nullopt;
}

}  // namespace fd

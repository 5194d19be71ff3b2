#include "engine/platform/app_focus.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace fd {
namespace {

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event app_event(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

struct FocusCase {
  const char* name;
  SDL_Event event;
  std::optional<bool> foreground;
};

TEST(AppFocus, MinimiseAndRestoreMoveTheAppBetweenBackgroundAndForegroundAndFocusAloneDoesNot) {
  const FocusCase cases[] = {
      {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), false},
      {"restored", window_event(SDL_WINDOWEVENT_RESTORED), true},
      {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
      {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
      {"maximised", window_event(SDL_WINDOWEVENT_MAXIMIZED), std::nullopt},
      {"phone app left", app_event(SDL_APP_DIDENTERBACKGROUND), false},
      {"phone app reopened", app_event(SDL_APP_DIDENTERFOREGROUND), true},
      {"key", app_event(SDL_KEYDOWN), std::nullopt},
  };
  for (const FocusCase& c : cases) {
    EXPECT_EQ(foreground_change(NativeEvent{&c.event}), c.foreground) << c.name;
  }
  EXPECT_EQ(foreground_change(NativeEvent{}), std::nullopt);
}

}  // namespace
}  // namespace fd

/*
 * Checks how a single SDL event is sorted into two separate answers: whether the app moved to the
 * foreground or background, and whether it gained or lost focus. Small builders make bare events,
 * and a table holds both expected answers for each, where an empty optional means no change. The
 * events go straight to the functions under test, so no window is needed.
 */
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
  std::optional<bool> focus;
};

TEST(AppFocus, MinimiseAndRestoreMoveTheAppBetweenBackgroundAndForegroundAndFocusAloneOnlyMovesTheFocus) {
  const std::nullopt_t none = std::nullopt;
  const FocusCase cases[] = {
      {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), false, none},
      {"restored", window_event(SDL_WINDOWEVENT_RESTORED), true, none},
      {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), none, false},
      {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), none, true},
      {"pointer left the window", window_event(SDL_WINDOWEVENT_LEAVE), none, none},
      {"maximised", window_event(SDL_WINDOWEVENT_MAXIMIZED), none, none},
      {"phone app left", app_event(SDL_APP_DIDENTERBACKGROUND), false, none},
      {"phone app reopened", app_event(SDL_APP_DIDENTERFOREGROUND), true, none},
      {"key", app_event(SDL_KEYDOWN), none, none},
  };
  for (const FocusCase& c : cases) {
    EXPECT_EQ(foreground_change(NativeEvent{&c.event}), c.foreground) << c.name;
    EXPECT_EQ(focus_change(NativeEvent{&c.event}), c.focus) << c.name;
  }
  // A native event that carries no SDL event must read as no change.
  EXPECT_EQ(foreground_change(NativeEvent{}), std::nullopt);
  EXPECT_EQ(focus_change(NativeEvent{}), std::nullopt);
}

}  // namespace
}  // namespace fd

#pragma once
// The window's part in the app's foreground: minimising it puts the app in the background, restoring
// it brings the app back, as leaving and reopening an app does on a phone. (Only focus moving to
// another window does not: a desktop player does that all the time.) On a phone the system's own
// background and foreground events do the same.
#include <optional>

#include "engine/platform/window.h"

namespace fd {

// false for a minimise or the app left, true for a restore or the app reopened, nothing otherwise.
std::optional<bool> foreground_change(const NativeEvent& event);

// false when the window loses the keyboard focus, true when it gets it back, nothing otherwise. The
// play scene stands still without it (AppState::focused); the app stays in the foreground.
std::optional<bool> focus_change(const NativeEvent& event);

}  // namespace fd

#pragma once
// The window's part in the app's foreground: minimising it puts the app in the background, restoring
// it brings the app back, as leaving and reopening an app does on a phone. (Only focus moving to
// another window does not: a desktop player does that all the time.)
#include <optional>

#include "engine/render/window.h"

namespace fd {

// false for a minimise, true for a restore, nothing for every other event.
std::optional<bool> foreground_change(const NativeEvent& event);

}  // namespace fd

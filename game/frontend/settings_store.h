#pragma once
// The player's settings in the store, under keys of their own: every key starts with "settings." (the
// game's progress keys are plain words, so the two never meet). Volumes and the render scale are
// percent, flags 0/1, keys the number of the key in rebindable_keys(). A value out of range or a key
// number that names no key reads as the default, so a damaged entry costs one setting, never the run.
#include <string_view>

#include "engine/scene/player_settings.h"
#include "engine/store/store.h"

namespace fd::settings_keys {
inline constexpr std::string_view Music = "settings.music_volume";
inline constexpr std::string_view Sound = "settings.sound_volume";
inline constexpr std::string_view Fullscreen = "settings.fullscreen";
inline constexpr std::string_view Vsync = "settings.vsync";
inline constexpr std::string_view RenderScale = "settings.render_scale";
// The window's place and size on the desktop, in screen pixels.
inline constexpr std::string_view WindowX = "settings.window_x";
inline constexpr std::string_view WindowY = "settings.window_y";
inline constexpr std::string_view WindowWidth = "settings.window_width";
inline constexpr std::string_view WindowHeight = "settings.window_height";
}  // namespace fd::settings_keys

namespace fd {

PlayerSettings load_settings(const Store& store);
// Writes only what differs from `before`, so moving a slider writes one key.
Status save_settings(Store& store, const PlayerSettings& s, const PlayerSettings& before);

}  // namespace fd

#pragma once
// The player's own settings: how loud the music and the sounds are, how the window shows, and which
// keyboard keys move, jump, sprint, use and go back. The app applies them to the window, the renderer,
// the mixer and the keyboard whenever their revision changes; the game's settings panel edits them and
// keeps them in the store.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fd {

// The keyboard actions a player may move to other keys. Stored by position: append only.
enum class KeyAction : uint8_t { Forward, Back, Left, Right, Jump, Sprint, Use, Pause };
inline constexpr size_t kKeyActionCount = 8;

struct PlayerSettings {
  int music_volume = 100;  // percent of each sound's own volume
  int sound_volume = 100;
  bool fullscreen = false;
  bool vsync = true;
  int render_scale = 0;  // percent of the window's pixels the scene is drawn at; 0 picks for the machine
  std::array<std::string, kKeyActionCount> keys;  // a key name each (the console's names: "W", "Space")

  PlayerSettings();
  std::string_view key(KeyAction a) const { return keys[size_t(a)]; }
  bool operator==(const PlayerSettings&) const = default;
};

// "Move forward", "Jump", ...: what the settings panel shows beside each key.
std::string_view key_action_label(KeyAction a);
std::string_view default_key(KeyAction a);
// The keys an action may be moved to, in a fixed order (a key's stored number is its place here):
// letters, digits, the space bar, the arrows, the modifiers and a few others. The function keys stay
// with their fixed jobs (F3 the frame-rate readout, F11 fullscreen).
std::span<const std::string_view> rebindable_keys();
std::optional<int> rebindable_key_number(std::string_view key);
// Another action bound to the same key as `a`, if any.
std::optional<KeyAction> key_conflict(const PlayerSettings& s, KeyAction a);

// Render scales the panel steps through, percent; 0 is automatic.
inline constexpr std::array<int, 5> kRenderScales = {0, 50, 67, 75, 100};

}  // namespace fd

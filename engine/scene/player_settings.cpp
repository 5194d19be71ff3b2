/*
 * Supplies the fixed tables behind the key bindings and the lookups over them. Labels and defaults
 * are indexed by the KeyAction value, as is the keys array that the constructor fills with the
 * defaults.
 */
#include "engine/scene/player_settings.h"

#include <algorithm>

namespace fd {
namespace {

// The order here and in kDefaults must match the enum, since the value is used directly as the
// index.
constexpr std::string_view kLabels[kKeyActionCount] = {"Move forward", "Move back", "Move left", "Move right",
                                                       "Jump",         "Sprint",    "Use",       "Back / pause"};
constexpr std::string_view kDefaults[kKeyActionCount] = {"W", "S", "A", "D", "Space", "LeftShift", "LeftCtrl", "Escape"};

// A key's position is its number: "A" is 0, "0" is 26, "Space" is 36. Inserting or reordering
// names would change what stored numbers mean.
constexpr std::string_view kRebindable[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Backspace", "Tab", "Up",
    "Down", "Left", "Right", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Escape"};

}  // namespace

PlayerSettings::PlayerSettings() {
  for (size_t i = 0; i < kKeyActionCount; ++i) keys[i] = std::string(kDefaults[i]);
}

std::string_view key_action_label(KeyAction a) { return kLabels[size_t(a)]; }
std::string_view default_key(KeyAction a) { return kDefaults[size_t(a)]; }

std::span<const std::string_view> rebindable_keys() { return kRebindable; }

std::optional<int> rebindable_key_number(std::string_view key) {
  auto it = std::find(std::begin(kRebindable), std::end(kRebindable), key);
  if (it == std::end(kRebindable)) return std::nullopt;
  return int(it - std::begin(kRebindable));
}

std::optional<KeyAction> key_conflict(const PlayerSettings& s, KeyAction a) {
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    // Skips the action itself and returns the first match in enum order, even if several share the
    // key.
    if (i != size_t(a) && s.keys[i] == s.keys[size_t(a)]) return KeyAction(i);
  }
  return std::nullopt;
}

}  // namespace fd

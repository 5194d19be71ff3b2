#pragma once
// One input event of a desktop device, in our own terms: which control changed, or where a pointer
// went. The SDL layer (sdl_input.h) makes these from SDL's events; the bindings give them meaning.
#include <cstdint>
#include <string>

namespace fd {

struct DeviceEvent {
  enum class Kind : uint8_t {
    None,         // not an input event, or one we do not use
    Control,      // a key, mouse button, pad button or pad axis changed
    MouseMotion,  // the mouse moved
    Finger,       // a finger went down, moved or lifted
    PadAdded,     // a game controller was plugged in (device: its index, to open it)
    PadRemoved,   // a game controller went away (device: its instance)
    Resized,      // the window's size changed (x, y: the new size)
  };
  enum class Phase : uint8_t { Down, Move, Up };

  // Which keyboard or pad the control is on; for fingers, SDL's finger id.
  static constexpr int64_t kKeyboard = -1;
  static constexpr int64_t kMouse = -2;

  Kind kind = Kind::None;
  int64_t device = 0;
  std::string control;  // Control: "W", "Mouse Left", "Pad A", "Pad LeftX" (device_bindings.h)
  float value = 0;      // Control: 1 pressed, 0 released, or a pad axis from -1 to 1 (triggers 0 to 1)
  bool analog = false;  // Control: a pad axis, whose value is its deflection
  Phase phase = Phase::Down;
  float x = 0, y = 0;    // pointer position in window pixels from the top-left corner
  float dx = 0, dy = 0;  // MouseMotion: movement in pixels
  bool left_held = false, right_held = false;  // MouseMotion: buttons held while it moved
};

}  // namespace fd

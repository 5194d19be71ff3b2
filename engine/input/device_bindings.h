#pragma once
// What the controls of the desktop's devices mean in the game: the one table that says which key,
// mouse button, pad button or stick drives which axis, button or key of the input state.
//
// Controls are named as device events name them (device_event.h): keyboard keys by the console's key
// names ("W", "Space", "LeftShift"), the mouse as "Mouse Left", "Mouse Right", "Mouse DragX",
// "Mouse DragY" (movement while the right button is held), pads as "Pad A", "Pad LeftX", ... Two rules
// sit outside the table: every keyboard key is also the key of its own name, and the mouse's left
// button is touch 0 and nothing else.
//
// The left button is the player's finger: it drags the on-screen joystick, presses the on-screen
// buttons, and turns the camera by dragging on empty screen (the look area). Were it also a turning
// drag or "Fire1", pushing the joystick with the mouse would turn the camera, and any click would end
// a sprint. So the mouse turns the camera by itself only with the right button held.
#include <span>
#include <string_view>

namespace fd {

struct Binding {
  enum class Target : unsigned char {
    Button,  // a virtual button, held while the control is
    Key,     // a key name, held while the control is (the pad's back button is the key "Escape")
    Axis,    // held controls give `scale`, sticks their deflection times `scale`; the sum is kept to -1..1
    Turn,    // a turning axis: this frame's drag in pixels (or a stick's deflection) times `scale`, unbounded
  };
  std::string_view control;
  Target target;
  std::string_view name;
  float scale = 1;
};

// Sticks read zero inside this share of their travel (worn sticks rest off centre), then rise
// smoothly from zero to one over the rest.
inline constexpr float kStickDeadZone = 0.2f;

std::span<const Binding> device_bindings();

}  // namespace fd

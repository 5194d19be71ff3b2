#include "engine/input/device_bindings.h"

namespace fd {
namespace {

using T = Binding::Target;

// Turning by mouse (right button held): axis units per pixel dragged, so a brisk drag of 20 pixels in a frame reads 2.
constexpr float kPixelTurn = 0.1f;
// Turning by the right stick, full deflection: as a drag of 10 pixels every frame.
constexpr float kStickTurn = 1.0f;

// Screen and pad y grow downwards; the game's "Vertical" and "Mouse Y" grow upwards.
constexpr Binding kBindings[] = {
    // keyboard
    {"W", T::Axis, "Vertical", 1},
    {"Up", T::Axis, "Vertical", 1},
    {"S", T::Axis, "Vertical", -1},
    {"Down", T::Axis, "Vertical", -1},
    {"D", T::Axis, "Horizontal", 1},
    {"Right", T::Axis, "Horizontal", 1},
    {"A", T::Axis, "Horizontal", -1},
    {"Left", T::Axis, "Horizontal", -1},
    {"Space", T::Button, "Jump"},
    {"LeftShift", T::Button, "Sprint"},
    {"LeftCtrl", T::Button, "Fire1"},
    // mouse
    {"Mouse DragX", T::Turn, "Mouse X", kPixelTurn},
    {"Mouse DragY", T::Turn, "Mouse Y", -kPixelTurn},
    // game controller
    {"Pad LeftX", T::Axis, "Horizontal", 1},
    {"Pad LeftY", T::Axis, "Vertical", -1},
    {"Pad DPadUp", T::Axis, "Vertical", 1},
    {"Pad DPadDown", T::Axis, "Vertical", -1},
    {"Pad DPadRight", T::Axis, "Horizontal", 1},
    {"Pad DPadLeft", T::Axis, "Horizontal", -1},
    {"Pad RightX", T::Turn, "Mouse X", kStickTurn},
    {"Pad RightY", T::Turn, "Mouse Y", -kStickTurn},
    {"Pad A", T::Button, "Jump"},
    {"Pad X", T::Button, "Sprint"},
    {"Pad B", T::Key, "Escape"},
};

}  // namespace

std::span<const Binding> device_bindings() { return kBindings; }

}  // namespace fd

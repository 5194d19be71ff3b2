// SDL's events in our terms (map_event, declared in sdl_input.h).
#include <SDL.h>

#include <algorithm>

#include "engine/platform/sdl_input.h"

namespace fd {
namespace {

// Keys by where they sit (scancodes), so W A S D stay under the left hand on every layout.
std::string key_name(SDL_Scancode code) {
  // SDL numbers the letters in one run, so the offset from A gives the character: SDL_SCANCODE_D
  // is three past A and yields "D".
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return std::string(1, char('A' + (code - SDL_SCANCODE_A)));
  // SDL orders the digit row 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return std::string(1, char('1' + (code - SDL_SCANCODE_1)));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return "0";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_RETURN: return "Return";
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_AC_BACK: return "Escape";  // Android's back button is the back key too
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_LCTRL: return "LeftCtrl";
    case SDL_SCANCODE_RCTRL: return "RightCtrl";
    case SDL_SCANCODE_LALT: return "LeftAlt";
    case SDL_SCANCODE_RALT: return "RightAlt";
    // A key without a name here gives an empty string, which control() turns into an event that
    // carries no control.
    default: return {};
  }
}

// Looks the name up by SDL's button number, so the table has to keep the order of
// SDL_GameControllerButton.
std::string pad_button_name(Uint8 button) {
  static const char* const names[] = {
      "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Guide", "Pad Start", "Pad LeftStick",
      "Pad RightStick", "Pad LeftShoulder", "Pad RightShoulder", "Pad DPadUp", "Pad DPadDown", "Pad DPadLeft",
      "Pad DPadRight",
  };
  // Fails the build if a name is added or dropped. The table stops at the last D-pad button
  // (number 14, so 15 names); any higher number fails the bound below and comes back empty.
  static_assert(std::size(names) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
  return button < std::size(names) ? names[button] : std::string();
}

std::string pad_axis_name(Uint8 axis) {
  static const char* const names[] = {"Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY", "Pad LeftTrigger",
                                      "Pad RightTrigger"};
  static_assert(std::size(names) == SDL_CONTROLLER_AXIS_MAX);
  return axis < std::size(names) ? names[axis] : std::string();
}

std::string mouse_button_name(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Mouse Left";
    case SDL_BUTTON_RIGHT: return "Mouse Right";
    case SDL_BUTTON_MIDDLE: return "Mouse Middle";
    // Other buttons, such as the side ones, have no name, so control() drops their presses.
    default: return {};
  }
}

// Builds a press (1), a release (0) or an axis reading. An empty name leaves the event at its
// defaults, so callers can pass a lookup's result without testing it.
DeviceEvent control(int64_t device, std::string name, float value) {
  DeviceEvent d;
  if (name.empty()) return d;
  d.kind = DeviceEvent::Kind::Control;
  d.device = device;
  d.control = std::move(name);
  d.value = value;
  return d;
}

DeviceEvent map_window(const SDL_WindowEvent& w) {
  DeviceEvent d;
  // SDL sends this for every size change, by the user or by a call, while SDL_WINDOWEVENT_RESIZED
  // only follows it for some; handling one avoids a double report.
  if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    d.kind = DeviceEvent::Kind::Resized;
    d.x = float(w.data1);
    d.y = float(w.data2);
  }
  return d;
}

DeviceEvent map_finger(const SDL_TouchFingerEvent& f, Uint32 type, int width, int height) {
  DeviceEvent d;
  if (f.touchId == SDL_MOUSE_TOUCHID) return d;  // the mouse pretending to be a finger: seen as the mouse
  d.kind = DeviceEvent::Kind::Finger;
  // The finger's id stands in as the device, which lets SdlInput::finger tell simultaneous touches
  // apart.
  d.device = f.fingerId;
  d.phase = type == SDL_FINGERDOWN ? DeviceEvent::Phase::Down
            : type == SDL_FINGERUP ? DeviceEvent::Phase::Up
                                   : DeviceEvent::Phase::Move;
  // SDL gives 0 to 1 across the window: 0.5 at a width of 1280 becomes 640.
  d.x = f.x * float(width);
  d.y = f.y * float(height);
  return d;
}

}  // namespace

DeviceEvent map_event(const SDL_Event& e, int width, int height) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return {};  // held keys repeat; the game wants one press
      return control(DeviceEvent::kKeyboard, key_name(e.key.keysym.scancode), e.type == SDL_KEYDOWN ? 1.0f : 0.0f);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return {};  // a finger pretending to be the mouse
      DeviceEvent d = control(DeviceEvent::kMouse, mouse_button_name(e.button.button),
                              e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f);
      // The position matters for the left button, which SdlInput turns into a touch at this point.
      d.x = float(e.button.x);
      d.y = float(e.button.y);
      return d;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
      DeviceEvent d;
      d.kind = DeviceEvent::Kind::MouseMotion;
      d.device = DeviceEvent::kMouse;
      d.x = float(e.motion.x);
      d.y = float(e.motion.y);
      d.dx = float(e.motion.xrel);
      d.dy = float(e.motion.yrel);
      d.left_held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
      d.right_held = (e.motion.state & SDL_BUTTON_RMASK) != 0;
      return d;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return map_finger(e.tfinger, e.type, width, height);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The device is the pad's joystick instance id, the same number its removal carries, so
      // pad_removed can find what it held.
      return control(e.cbutton.which, pad_button_name(e.cbutton.button),
                     e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
    case SDL_CONTROLLERAXISMOTION: {
      // -32768..32767; the extra step at the negative end is clipped.
      DeviceEvent d =
          control(e.caxis.which, pad_axis_name(e.caxis.axis), std::max(-1.0f, float(e.caxis.value) / 32767.0f));
      // Marks a reading to be stored, not a press: without it control_changed would put the axis
      // in the held set at any nonzero value.
      d.analog = true;
      return d;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: {
      DeviceEvent d;
      d.kind = e.type == SDL_CONTROLLERDEVICEADDED ? DeviceEvent::Kind::PadAdded : DeviceEvent::Kind::PadRemoved;
      // SDL uses this number in two ways: for an added pad it is a device index, good for opening
      // it, and for a removed one the instance id.
      d.device = e.cdevice.which;
      return d;
    }
    case SDL_WINDOWEVENT:
      return map_window(e.window);
    default:
      return {};
  }
}

}  // namespace fd

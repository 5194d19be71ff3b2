#pragma once
// The base of the on-screen controls (joystick.h, look_area.h, touch_button.h): user-interface
// elements that turn the touch they hold into axes, buttons and keys of the input state.
//
// Each control writes as an input source of its own, taken when it is enabled and released when it is
// disabled: a control that is hidden while a finger holds it (the game hides its HUD) lets go of
// everything it held at once, and two controls driving the same name never cancel each other.
//
// The touch control system (touch_control_system.h) hands out the touches and runs the controls in
// step 1 of the frame, so a finger's move reaches the game's axes and buttons in the same frame.
#include <string_view>

#include "engine/scene/input_state.h"
#include "engine/scene/component.h"

namespace fd {

struct UiNode;

// What a control sees of one frame.
struct TouchControlView {
  // Its element on screen this frame; null when it is not on screen or may not be touched.
  const UiNode* node = nullptr;
  // The touch it holds: phase Began in its first frame, Ended in its last; null for none.
  const Touch* touch = nullptr;
};

class TouchControl : public Component {
 public:
  // Takes a source and joins the touch control system.
  void on_enable() override;
  // Leaves the system and releases the source (and with it every axis, button and key it held).
  void on_disable() override;

  // Makes this frame's writes from what it sees. Only the touch control system calls it.
  virtual void follow(const TouchControlView& view) = 0;

 protected:
  void write_axis(std::string_view name, float value);
  void write_button(std::string_view name, bool down);
  void write_key(std::string_view name, bool down);
  // Called once it has been disabled and its source released: put back anything it moved.
  virtual void let_go() {}

 private:
  InputSourceId source_ = InputState::kConsole;
  bool has_source_ = false;
};

}  // namespace fd

#pragma once
// The camera-turning area: an element (usually the whole screen, under the other controls) where a
// drag turns the camera. A touch that begins in it on empty screen (touch_control_system.h says which
// touches it gets) writes its movement of each frame, times `sensitivity`, to the turning axes:
// dragging right gives "Mouse X" > 0, dragging up "Mouse Y" > 0. A finger that rests writes 0, as the
// mouse does when it stops. It needs no picture: without one it never covers anything.
//
// Movement is measured in canvas units (window pixels on a 1920 x 1080 screen), so a swipe across the
// same share of the screen turns as far on every screen. The default matches the mouse's turning with
// the right button on a 1920 x 1080 window.
#include <string>

#include "engine/input/touch_control.h"
#include "engine/scene/type_info.h"

namespace fd {

class LookArea : public TouchControl {
 public:
  float sensitivity = 0.1f;  // axis units per canvas unit dragged in a frame
  std::string horizontal_axis = "Mouse X";
  std::string vertical_axis = "Mouse Y";

  void follow(const TouchControlView& view) override;

  static void describe(TypeBuilder<LookArea>& t);

 private:
  void let_go() override { turning_ = false; }

  bool turning_ = false;  // wrote a turn that still needs a 0 after it
};

}  // namespace fd

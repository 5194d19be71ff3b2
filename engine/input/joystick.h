#pragma once
// The on-screen joystick: an element (UiRect under a Canvas, usually with a ring picture) with a knob
// object as its child. A touch that begins on it drags the knob, which follows the finger up to
// `radius` from the centre; the axes are the knob's offset over the radius, so they stay inside the
// unit circle. Screen y grows downwards and the game's "Vertical" upwards: pushing the knob up gives
// Vertical +1. Inside the dead zone (a share of the radius) both axes read 0, and they rise smoothly
// from 0 at its edge to 1 at the radius. When the touch ends, or the joystick is hidden, the knob goes
// back and the axes go to 0.
//
// A dynamic joystick centres itself where the touch begins (the knob jumps there), so the thumb never
// has to find the middle; a fixed one measures from the centre of its rect.
#include <string>

#include "engine/input/touch_control.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class Joystick : public TouchControl {
 public:
  float radius = 100;     // canvas units of the joystick's element
  float dead_zone = 0.1f; // share of the radius, 0 to under 1
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";
  bool dynamic = false;
  ObjectRef knob;  // a child of the joystick's object, moved by its UiRect; none: the first child

  // Reports a radius or dead zone it cannot use (it then uses the defaults).
  void on_create() override;
  void follow(const TouchControlView& view) override;

  static void describe(TypeBuilder<Joystick>& t);

 private:
  void let_go() override;
  // Puts the knob at its rest position plus this offset (canvas units).
  void place_knob(float dx, float dy);
  float used_radius() const;
  float used_dead_zone() const;

  bool holding_ = false;
  float origin_x_ = 0, origin_y_ = 0;  // the centre, in canvas units from the rect's centre
  float rest_x_ = 0, rest_y_ = 0;      // the knob's UiRect position when the touch began
};

}  // namespace fd

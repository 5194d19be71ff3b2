#pragma once
// The driving dashboard, on the canvas object that shows it: the driving buttons (accelerate,
// brake / reverse, left, right) drive its car while a touch holds them, and the speed shows as a
// number of km/h and as a gauge image filled to the share of the car's top speed. The buttons are
// objects with a Button (and an Image to take touches); a button that nothing holds, or that is not
// on screen because the canvas is disabled or hidden, asks for nothing.
#include "engine/kits/car_controller.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace fd {

class Dashboard : public Component {
 public:
  Ref<CarController> car;
  ObjectRef accelerate_button, brake_button, left_button, right_button;
  Ref<Label> speed_label;  // whole km/h, without sign
  Ref<Image> speed_gauge;  // its fill amount: speed / the car's maxSpeed, 0..1

  // What the driving buttons ask for this frame.
  CarInput held_buttons() const;

  void update() override;
  void on_disable() override;
  static void describe(TypeBuilder<Dashboard>& t);
};

}  // namespace fd

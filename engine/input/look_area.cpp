/*
 * Turns each frame's touch movement into axis values, and writes a single pair of zeros once the
 * touch is gone.
 */
#include "engine/input/look_area.h"

#include "engine/ui/ui_layout.h"

namespace fd {

void LookArea::follow(const TouchControlView& view) {
  if (!view.node || !view.touch) {
    if (turning_) {
      write_axis(horizontal_axis, 0);
      write_axis(vertical_axis, 0);
      turning_ = false;
    }
    return;
  }
  // A touch's last frame still carries the movement made before it lifted.
  write_axis(horizontal_axis, view.touch->dx / view.node->sx * sensitivity);
  // Dividing by the node's scale gives canvas units: 30 pixels at scale 1.5 are 20 units, or 2 at
  // sensitivity 0.1.
  write_axis(vertical_axis, -view.touch->dy / view.node->sy * sensitivity);
  turning_ = true;
}

void LookArea::describe(TypeBuilder<LookArea>& t) {
  t.field("sensitivity", &LookArea::sensitivity)
      .field("horizontalAxis", &LookArea::horizontal_axis)
      .field("verticalAxis", &LookArea::vertical_axis);
}

}  // namespace fd

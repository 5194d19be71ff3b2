/*
 * Turns the touch a control holds into button and key writes, made only when the held state flips;
 * an Ended touch already counts as released.
 */
#include "engine/input/touch_button.h"

namespace fd {

void TouchButton::follow(const TouchControlView& view) {
  bool down = view.node && view.touch && view.touch->phase != Touch::Phase::Ended;
  if (down == down_) return;
  down_ = down;
  if (!button_name.empty()) write_button(button_name, down);
  if (!key_name.empty()) write_key(key_name, down);
}

void TouchButton::describe(TypeBuilder<TouchButton>& t) {
  t.field("buttonName", &TouchButton::button_name).field("keyName", &TouchButton::key_name);
}

}  // namespace fd

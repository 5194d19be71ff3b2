/*
 * Runs a button's bindings on a click, after making its object the current selection so that a
 * binding reading the selection already finds this button; a world without a UiSystem still gets
 * the bindings.
 */
#include "engine/ui/button.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace fd {

void Button::click() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->set_current_selection(object().id());
  call_bindings(world(), on_click);
}

void Button::on_create() { report_bad_bindings(*this, "button binding", "onClick", on_click); }

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normal_color)
      .field("pressedColor", &Button::pressed_color)
      .field("disabledColor", &Button::disabled_color)
      .field("onClick", &Button::on_click);
}

}  // namespace fd

#pragma once
// A control that calls its bindings when a touch (or the mouse) that pressed it is released over it
// while it is interactable. Its tint multiplies into the Image on the same object: normal, pressed
// (while the pressing touch is over it) or disabled (not interactable, here or through a canvas
// group). A disabled Button component neither acts nor tints.
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_binding.h"

namespace fd {

class Button : public Component {
 public:
  bool interactable = true;
  Color normal_color = Color::white();
  Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<UiBinding> on_click;

  // Calls the bindings, as a release over the button does, first making it the user interface's
  // current selection (UiSystem::current_selection) when the world has one.
  void click();

  // Reports bad bindings once, when the button is created.
  void on_create() override;

  static void describe(TypeBuilder<Button>& t);
};

}  // namespace fd

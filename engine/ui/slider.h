#pragma once
// A control holding a value of 0..1, set by pressing on it and dragging: the value follows the touch
// across the slider's rect (left edge 0, right edge 1; a vertical one: bottom edge 0, top edge 1).
// The fill object (if any) is stretched from the 0 edge to the value and the handle object (if any)
// is anchored at the value, through their rects' anchors. `on_change` bindings are called whenever dragging changes the value,
// `on_release` bindings when the dragging touch lifts; a float operation bound with an empty
// argument receives the value.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_binding.h"

namespace fd {

class Slider : public Component {
 public:
  float value = 0;
  bool interactable = true;
  bool vertical = false;  // "vertical": runs from the bottom edge up
  ObjectRef fill;
  ObjectRef handle;
  std::vector<UiBinding> on_change;
  std::vector<UiBinding> on_release;

  // Sets the value (clamped to 0..1); calls the change bindings if it changed and `notify`.
  void set_value(float v, bool notify);
  // Moves the fill's and the handle's anchors to the value.
  void apply_value() const;
  // Calls the release bindings.
  void release();

  void on_create() override;

  static void describe(TypeBuilder<Slider>& t);
};

}  // namespace fd

#pragma once
// A prop that opens while the controlled member stands at it: every physics step that a body
// tagged "Player" is inside the trigger volume sets the bool "open" on theObj's animation
// controller, and the member's leaving clears it.
#include "engine/scene/type_info.h"

namespace fd {

class ObjectTriggerAnimation : public Component {
 public:
  ObjectRef theObj;  // carries the animation controller with the "open" parameter

  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;
  static void describe(TypeBuilder<ObjectTriggerAnimation>& t);

 private:
  void set_open(bool open);
};

}  // namespace fd

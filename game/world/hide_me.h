#pragma once
// Where characters who walk on their own leave the scene: a body tagged "OtherPlayers" entering
// the trigger volume is switched off (a child walking in at the school door).
#include "engine/scene/type_info.h"

namespace fd {

class HideMe : public Component {
 public:
  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<HideMe>&) {}
};

}  // namespace fd

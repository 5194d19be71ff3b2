#pragma once
// Something the controlled member holds while it is active: the tray, the meal or the grocery bag.
// Each late step it stands at Offset in front of the member (metres along the member's right, up
// and forward) and turns with it, so one object serves whichever family member the player chose.
// It is shown and hidden by the level's task lists like any other object.
#include "engine/core/vec3.h"
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class CarriedProp : public Component {
 public:
  Vec3 Offset{0, 1.05f, 0.42f};  // metres in the member's own frame: right, up, forward
  Ref<GameManager> GM;           // looked up on the first frame

  void on_enable() override;
  void late_update() override;

  static void describe(TypeBuilder<CarriedProp>& t);
};

}  // namespace fd

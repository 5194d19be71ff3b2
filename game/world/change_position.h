#pragma once
// A place that swaps parts of the scene behind a short fade: every time the controlled member
// (tagged "Player") enters its trigger volume, the level controller fades to black and back, and
// 1 s of game time later, while the screen is dark, Enables is switched on and Disables off. The
// volume stays and works again at the next entry.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class ChangePosition : public Component {
 public:
  std::vector<ObjectRef> Enables;   // made active by Enable
  std::vector<ObjectRef> Disables;  // made inactive by Disable
  Ref<GameManager> GM;              // the level controller, found on the first frame

  void Enable();
  void Disable();
  // The swap itself, 1 s after the entry (a delayed call, so pausing holds it).
  void Delay();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<ChangePosition>& t);
};

}  // namespace fd

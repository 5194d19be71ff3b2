#pragma once
// The party place (level 19), a trigger volume. The controlled member (tagged "Player") arriving
// fades the screen, hides the controls and the HUD; 1 s later, behind the fade, the party scene is
// switched in (EnableObjects on, DisableObjects off), and 2 s after that the level completes, so
// that the party shows before the success panel.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class BirthdayFinish : public Component {
 public:
  Ref<GameManager> GM;                    // looked up on the first frame
  std::vector<ObjectRef> EnableObjects;   // the party scene, made active by Enables
  std::vector<ObjectRef> DisableObjects;  // made inactive by Disables

  void Enables();
  void Disables();
  void Scene();
  void Finish();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<BirthdayFinish>& t);

 private:
  bool arrived_ = false;  // the party starts once
};

}  // namespace fd

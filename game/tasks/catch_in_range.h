#pragma once
// A failure point: the level is lost the moment the controlled member (tagged "Player") enters its
// trigger volume. It stays in place and keeps no state.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class CatchInRange : public Component {
 public:
  Ref<GameManager> GM;  // the scene's level controller, looked up on creation

  void on_create() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<CatchInRange>& t) { t.field("GM", &CatchInRange::GM); }
};

}  // namespace fd

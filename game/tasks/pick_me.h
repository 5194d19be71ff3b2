#pragma once
// A talk point: the controlled member (tagged "Player") walks in, the level's next dialogue line
// shows in the dialogue box on Ref's object, and the point removes itself.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;
class Reference;

class PickMe : public Component {
 public:
  fd::Ref<Reference> Ref;  // authored: the object that carries the dialogue box
  fd::Ref<GameManager> GM;  // looked up on the first frame

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<PickMe>& t);

 private:
  bool spoken_ = false;
};

}  // namespace fd

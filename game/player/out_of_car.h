#pragma once
// An exit point: a trigger volume on the road that ends the drive when the car enters it. The car
// (the level controller's Car, tagged "Player") gets out its driver through CarPlayer::OutOfCar, the
// exit point's object is destroyed (each one works once; a second stop needs its own object), and
// IfNext, when set, is made active: the level's next stage.
//
// Only the car's own body counts. The controlled member on foot is tagged "Player" as well; walking
// through an exit point before the drive must not end a drive that has not begun, so it does
// nothing and the point stays armed. Other bodies (pedestrians, other cars) are ignored by their tag.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class OutOfCar : public Component {
 public:
  ObjectRef IfNext;     // optional: made active after the exit
  Ref<GameManager> GM;  // found on the first frame

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<OutOfCar>& t);

 private:
  bool used_ = false;  // the object goes at the end of the frame; a second enter in it does nothing
};

}  // namespace fd

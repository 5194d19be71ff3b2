#pragma once
// A finish point: a trigger volume that wins its level when the controlled member (tagged "Player",
// on foot or the car's body while driving) enters it. It hides the play HUD at once, brakes the car
// when it is a driving finish, waits WinDelay seconds of game time, completes the level and then
// destroys its own object. With WinDelay 0 the level completes on the next frame, never inside the
// trigger event itself.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class LevelFinisher : public Component {
 public:
  float WinDelay = 0;     // seconds of scaled time between arriving and winning
  Ref<GameManager> GM;    // the scene's level controller, looked up on creation
  bool CarFinish = false; // reached by car: the car coasts to a stop, its dashboard hides
  std::vector<ObjectRef> EnableObjects;   // made active by Enables
  std::vector<ObjectRef> DisableObjects;  // made inactive by Disables

  void Enables();
  void Disables();

  void on_create() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<LevelFinisher>& t);

 private:
  Routine Finish();
  void brake_car() const;
  bool finishing_ = false;
};

}  // namespace fd

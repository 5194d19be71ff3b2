#pragma once
// A pick-up point: a box trigger at the school gate where the car stops and the children get in.
// The car is braked and its dashboard goes; 2 s later the screen fades and, 1 s into the fade while
// the screen is dark, the car rolls again with its dashboard back, the son and the daughter are in
// (hidden), the level's next step (Next) shows and the point is gone. It runs once: its trigger is
// switched off at the first entry. Only the level controller's car counts, as at a drop-off.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class PickKids : public Component {
 public:
  ObjectRef Next;       // made active once the children are in
  Ref<GameManager> GM;  // found on the first frame

  static constexpr float kBrakingDrag = 5.0f;
  static constexpr float kRollingDrag = 0.05f;
  static constexpr float kWaitForKids = 2.0f;  // seconds from the stop to the fade
  static constexpr float kFadeDark = 1.0f;     // seconds from the fade's start to the children in

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<PickKids>& t);

 private:
  Routine PickUp();
  void set_car(float drag, bool dashboard) const;
};

}  // namespace fd

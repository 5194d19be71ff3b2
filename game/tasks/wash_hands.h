#pragma once
// The hand-washing point: a box trigger volume (with at least one child, its marker) that plays the
// washing when the controlled member (tagged "Player") walks in. The marker goes and the trigger is
// switched off at once, so it runs once; the screen fades, and under the fade's cover (1 s) the HUD
// and the walking controls go, the member and the walking camera are hidden and the close-up camera
// shows the hand-washing model of the chosen character for 4 s. Then everything comes back, Next is
// made active and the point destroys itself.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class WashHands : public Component {
 public:
  std::vector<ObjectRef> HandwashPlayer;  // one model per selectable character, by the selected player index
  Ref<GameManager> GM;                    // looked up on the first frame
  ObjectRef CutCamera;                    // the close-up camera
  ObjectRef Next;                         // made active when the washing ends

  static constexpr float kUnderCover = 1;  // seconds from the fade's start to the close-up
  static constexpr float kWashing = 4;     // seconds of the close-up

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<WashHands>& t);

 private:
  Routine Washing();
  SceneObject* washing_model() const;
  bool washing_ = false;
};

}  // namespace fd

#pragma once
// The hand-washing point: a box trigger volume whose first child is its marker. When the controlled
// member (tagged "Player") walks in, the marker goes, the trigger switches off (it washes once) and
// the screen fades; under the fade the member is swapped for the hand-washing model of the chosen
// character (HandwashPlayer, indexed by the selected player index) and the close-up camera shows it
// for 4 seconds of game time. Then the member is back with the walking controls, Next shows and the
// point removes itself.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class WashHands : public Component {
 public:
  std::vector<ObjectRef> HandwashPlayer;  // one model per selectable character
  Ref<GameManager> GM;                    // looked up on the first frame
  ObjectRef CutCamera;                    // the close-up camera
  ObjectRef Next;                         // made active when the washing ends

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<WashHands>& t);

 private:
  Routine Washing();
  ObjectRef model() const;
};

}  // namespace fd

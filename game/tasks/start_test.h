#pragma once
// The test room's doorway: when the controlled member (tagged "Player") walks in, the screen fades,
// the room's own camera takes over from the walking camera (the room's objects in Disables go), and
// a few seconds later the projector test shows.
//
// The scene puts this trigger's own object in Disables, so the room's sequence runs once. Hiding
// that object would stop a timed sequence for good, so the last step (the projector) is a delayed
// call, which runs on while the object is inactive.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class StartTest : public Component {
 public:
  Ref<GameManager> GM;            // found on the first frame
  ObjectRef ProjectorTest;        // shown last
  ObjectRef SceneCamera;          // the test room's camera
  std::vector<ObjectRef> Disables;  // hidden when the room's camera takes over

  // Seconds of game time: entry to fade, fade to camera switch, camera switch to projector.
  static constexpr float kFadeDelay = 1.0f;
  static constexpr float kSwitchDelay = 1.0f;
  static constexpr float kProjectorDelay = 4.0f;

  void ShowProjector();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<StartTest>& t);

 private:
  Routine EnterRoom();
  bool entering_ = false;  // a walk out and back in during the fade starts nothing twice
};

}  // namespace fd

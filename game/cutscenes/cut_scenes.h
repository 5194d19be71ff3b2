#pragma once
// An opening sequence in place of a camera shot: for 6 s it shows the first child of the current
// level's zone instead of the walking camera and the controlled member, then fades, destroys that
// child (so it runs once per play scene), brings the camera and the member back and, 1 s later,
// shows the tutorial panel. A scene control starts it through StartCutScene.
#include <vector>

#include "engine/scene/type_info.h"
#include "game/core/game_manager.h"

namespace fd {

class CutScenes : public Component {
 public:
  Ref<GameManager> GM;  // when not authored, the scene's level controller, found on the first frame
  std::vector<ObjectRef> sleepers;  // authored, not read

  void StartCutScene();

  void start() override;

  static void describe(TypeBuilder<CutScenes>& t);

 private:
  Routine StartingScene();
  GameManager* game();
};

}  // namespace fd

#pragma once
// A camera glide of the story, placed in a level zone. It starts by itself on its first frame (when
// its object first becomes active): it takes the picture from the gameplay camera (at once, or under
// a fade when it interrupts play), glides its camera towards FinalPoint while looking at a subject,
// switches its start lists, and after SceneTime + 4 s ends by the first of its ending flags: fading
// into MergedScene, into the level's instruction panel, or back to play. Every ending destroys the
// glide's object; without an ending flag the glide's camera stays on.
#include <vector>

#include "engine/scene/type_info.h"
#include "game/core/game_manager.h"

namespace fd {

class UpdatedCutScene : public Component {
 public:
  Ref<GameManager> GM;
  ObjectRef Camera;
  ObjectRef FinalPoint;
  ObjectRef CameraLookAt;  // null: the camera keeps its rotation
  float SceneTime = 1;     // seconds: the glide's time constant; the body lasts SceneTime + 4 s
  bool MergeScene = false;
  ObjectRef MergedScene;
  bool StartSceneInstruction = false;
  bool MiddleScene = false;  // interrupts play: fades in at the start and back to play at the end
  bool CarCam = false;       // the gameplay camera to return to is the driving camera
  bool PersonCam = false;    // ... is the walking camera
  std::vector<ObjectRef> EnableSt, DisableSt, EnableEnd, DisableEnd;
  // Authored, not read.
  ObjectRef InitialPoint;
  Vec3 Initial, Final;

  void EnableStart();
  void DisableStart();
  void EnableLast();
  void DisableLast();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<UpdatedCutScene>& t);

 private:
  Routine SceneEndFade();
};

}  // namespace fd

#pragma once
// The kicking spot's trigger volume (level 6). While the controlled member stands on it, the pitch
// takes over: the walking camera and the HUD go and the level zone's first child (the pitch's
// aiming camera) shows; while the ball lies on it as well, the kick buttons show with the pass
// instruction for the goals still needed. Leaving hides the buttons from the next frame on.
#include "engine/scene/type_info.h"

namespace fd {

class FootBall;
class GameManager;

class PlayGame : public Component {
 public:
  ObjectRef Controls;  // the kick buttons
  Ref<GameManager> GM; // found on the first frame
  Ref<FootBall> ft;    // the ball: its goal count and instruction label
  bool playerIn = false;
  bool ballIn = false;

  void start() override;
  void update() override;
  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;

  static void describe(TypeBuilder<PlayGame>& t);
};

}  // namespace fd

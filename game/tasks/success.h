#pragma once
// The outcome camera behind the success and failure panels. From its first frame it starts where
// the camera of play was (the car camera when that was on, which it turns off, else the walking
// camera) and circles the level's target about the vertical at 20 degrees per second of game time,
// looking at it; the orbit stops when the outcome stops the game.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class Success : public Component {
 public:
  Ref<GameManager> GM;
  std::vector<ObjectRef> Target;  // per level 0..19: the object whose position is circled

  void start() override;
  void update() override;

  static void describe(TypeBuilder<Success>& t) { t.field("GM", &Success::GM).field("Target", &Success::Target); }
};

}  // namespace fd

#pragma once
// The race start panel (level 9). Its button's LetsRun clears the way (the level controller's
// LevelNineRace object and the start line go) and starts every opponent, in list order.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class RaceStarter : public Component {
 public:
  std::vector<ObjectRef> Opponents;  // each carries a RacerJump
  Ref<GameManager> GM;               // looked up on the first frame
  ObjectRef StartLine;

  void LetsRun();

  void start() override;
  static void describe(TypeBuilder<RaceStarter>& t);
};

}  // namespace fd

#pragma once
// A catch trigger of the catch game (level 7), one per runner, carried by it: each late step it
// stands where its runner stands. The controlled member (tagged "Player") touching it stops the
// runner (its "run" bool down, its agent off), counts the catch, completes the level at the third
// and removes the trigger, so that each runner counts once. Any other body leaves the runner running.
#include <cstdint>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class CatchAndWin : public Component {
 public:
  ObjectRef MyPlayer;           // the runner carrying this trigger
  Ref<GameManager> GM;          // set by the scene author
  static inline int32_t Counter = 0;  // runners caught, shared by every catch trigger

  static constexpr int32_t kRunners = 3;

  void start() override;
  void late_update() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<CatchAndWin>& t);

 private:
  bool caught_ = false;  // the object goes at the end of the frame; a second touch must not count
};

}  // namespace fd

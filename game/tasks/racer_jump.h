#pragma once
// A race opponent (level 9). It runs on its own, without an agent or root motion: once started it
// moves along its own forward axis at 5 m/s of game time, straight on, and its animation plays
// "run_fwd" at 0.8 of its speed. Its body is tagged "OtherPlayers", so the hurdles make it jump and
// the finish line's lists can stop it (switch it off).
#include "engine/scene/type_info.h"

namespace fd {

class RacerJump : public Component {
 public:
  bool run = false;  // false until the race starts

  static constexpr float kSpeed = 5;          // m/s
  static constexpr float kPlayback = 0.8f;    // of the animation

  void RaceStarted();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<RacerJump>& t);
};

}  // namespace fd

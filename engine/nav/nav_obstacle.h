#pragma once
// Something the navigation agents steer round as they do round each other, without being an agent:
// the controlled character, a car. The NavSystem puts it where its object stands at the start of each
// frame's walk, moving as fast as the object moved over the last frame, so that agents see it coming.
//
// An object that also carries a NavAgent is an obstacle only while that agent is off (the family
// member the player controls); while its agent walks it, agents steer round it as an agent already.
// With `whileMoving` it counts only while it moves faster than 0.5 m/s: a parked car is left out, so
// that people can still reach places beside it.
#include "engine/core/vec3.h"
#include "engine/scene/world.h"

namespace fd {

class NavObstacle : public Component {
 public:
  float radius = 0.5f;        // m, how far agents keep from its centre beyond their own radius (at most 2)
  bool while_moving = false;  // only while it moves

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<NavObstacle>& t);

 private:
  friend class NavSystem;
  int entry_ = -1;      // in the system's list while enabled on an active object
  Vec3 last_position_;  // where it stood at the last frame's walk
  bool seen_ = false;   // last_position_ holds a position
};

}  // namespace fd

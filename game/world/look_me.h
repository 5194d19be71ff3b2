#pragma once
// Circles a point: every frame the object turns to face Target, then moves along its own right-hand
// axis by 1 m per second of game time. Facing the target before each step keeps the motion on a
// circle round it (a bird over the park); the radius is the distance the object starts at.
#include "engine/scene/type_info.h"

namespace fd {

class LookMe : public Component {
 public:
  ObjectRef Target;  // the point circled

  void update() override;
  static void describe(TypeBuilder<LookMe>& t);
};

}  // namespace fd

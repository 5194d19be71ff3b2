#pragma once
// The turning slider of a slider control layout: held left of its centre it turns `CurrentPlayer`
// to the left at 50 degrees a second, right of it to the right; at the centre it leaves it. Without
// a `CurrentPlayer` it turns the level controller's controlled member.
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class PlayerRotate : public Component {
 public:
  ObjectRef CurrentPlayer;  // the object it turns; none: the controlled member

  // Puts the slider back to its centre. Bound to the slider's release.
  void abc();

  void update() override;

  static void describe(TypeBuilder<PlayerRotate>& t);
};

}  // namespace fd

#pragma once
// One link of a route: a trigger volume that the controlled member (tagged "Player", on foot or the
// car's body while driving) passes through. It switches its lists, removes its own object (so it
// fires once) and, unless it is the last one (NoPoint), shows the next check-point, which the scene
// keeps inactive until then. A route is a chain of them.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class Checkpoint : public Component {
 public:
  ObjectRef nextCheckpoint;                // made active when this one is reached
  bool NoPoint = false;                    // the last check-point of its route: nothing comes next
  std::vector<ObjectRef> EnableObjects;    // made active by Enable
  std::vector<ObjectRef> DisableObject;    // made inactive by Disable

  void Enable();
  void Disable();

  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<Checkpoint>& t);

 private:
  // The object goes at the end of the frame; a second body entering in the same step must not fire
  // the lists or the next link again.
  bool reached_ = false;
};

}  // namespace fd

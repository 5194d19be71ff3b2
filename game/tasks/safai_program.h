#pragma once
// A cleaning stop on a walking family member's route: a trigger volume on the spot. When its
// cleaner (the member named like Player, walking on its own and so tagged "OtherPlayers") arrives,
// the cleaner stops walking and plays the cleaning animation (Clean) with root motion on, the
// Enables come on and the Disables go; NextDelayTime seconds later AgainSafai sends the cleaner on to
// NextDestination (or, without one, back to the target it had) and the stop switches itself off.
// A stop cleans once; other members walk through it.
//
// The stop's own object goes at the end, so the mess authored below it is tidied away as the
// cleaner walks on.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class SafaiProgram : public Component {
 public:
  ClipAsset Clean;                   // its state is the cleaning animation
  ObjectRef NextDestination;         // or none: where the cleaner walks afterwards
  float NextDelayTime = 0;           // seconds of cleaning
  ObjectRef Player;                  // the cleaner, matched by object name; a NavAgent and a NavMeshTest
  bool Done = false;                 // the cleaning has happened
  std::vector<ObjectRef> Enables;    // made active when the cleaning starts
  std::vector<ObjectRef> Disables;   // made inactive when the cleaning starts

  void EnableObjects();
  void DisableObjects();
  // The end of the cleaning, reached by delayed call.
  void AgainSafai();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<SafaiProgram>& t);

 private:
  void set_walking(SceneObject& cleaner, bool on) const;
};

}  // namespace fd

#pragma once
// The dog's round: the dog carries this component and a trigger volume, and its walk places carry
// bodies tagged "DogWalk". Each time one enters the volume the dog plays its `idle` clip, its walker
// (NavMeshTest with `dog` set) gets the next place of the circuit (1, 2, ..., last, 0, 1, ...; the
// first target is the walker's own), and the timed sequence WalkNext waits 2 s and plays `run`.
//
// The dog stands still for those 2 s: its navigation agent waits with it and WalkNext sets it off
// again, so that the idle clip never slides over the ground.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class DogWalk : public Component {
 public:
  ObjectRef Dog;                      // ClipAnimation, NavAgent, and a NavMeshTest with `dog` set
  std::vector<ObjectRef> WalkPlaces;  // the circuit
  ClipAsset idle;                     // played at each place, by its clip name
  ClipAsset run;                      // played 2 s later
  int32_t i = 0;                      // index of the current walk place

  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<DogWalk>& t);

  static constexpr float kPause = 2.0f;  // seconds of game time at each place

 private:
  Routine WalkNext();
  void cross_fade(const ClipAsset& clip) const;
};

}  // namespace fd

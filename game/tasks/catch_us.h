#pragma once
// A runner of the catch game (level 7), on the son, the daughter and the mother. The level
// controller enables it when play starts; on that first frame the runner's navigation agent is
// switched on at 5 m/s, sent to Destination, and the "run" bool of its animation goes up.
//
// So that the chase looks like one, beyond that first dash:
// - a runner that has reached its place stops running there and waits (the "run" bool goes down);
// - when the controlled member comes within FleeRadius it dashes FleeDistance straight away from
//   him, but never further than HomeRange from Destination, so that a runner stays in its corner of
//   the garden and can be cornered there; a sprinting member (7.5 m/s, FamilyMember.json) closes
//   on it, a walking one (3.75 m/s) is slower than its dash and catches it only in its corner.
// A runner whose agent has been switched off has been caught (CatchAndWin does that): it stays.
#include "engine/core/vec3.h"
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;
class NavAgent;

class CatchUs : public Component {
 public:
  Ref<NavAgent> agent;       // this runner's agent, taken on the first frame
  ObjectRef Destination;     // where it runs to first; the middle of its corner
  float FleeRadius = 3.5f;   // m: the member this near makes it dash off
  float FleeDistance = 6;    // m, of one dash
  float HomeRange = 6;       // m: dashes end within this of Destination

  void start() override;
  void update() override;

  static void describe(TypeBuilder<CatchUs>& t);

  static constexpr float kRunSpeed = 5;  // m/s

 private:
  void run_to(Vec3 point);
  void set_running(bool running);
  Ref<GameManager> GM_;
  bool running_ = false;
};

// Where a runner at `runner` dashes from a member at `chaser`: `distance` straight away from him,
// pulled back to within `range` of `home`. Straight away along +z when both stand on one spot.
Vec3 flee_point(Vec3 runner, Vec3 chaser, Vec3 home, float distance, float range);

}  // namespace fd

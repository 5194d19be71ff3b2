#pragma once
// A drop-off point: a box trigger on the road where the car stops for a moment and the chosen family
// members get out beside it. The car is braked for 1 s; then each child who gets out appears at its
// place, is given Destination and, 1 s later, walks there on its own; a parent who gets out is placed
// and given Destination but left to whatever starts its walk. At the end the level's next marker
// shows and the point is gone. It runs once: its trigger is switched off at the first entry.
//
// Only the level controller's car counts: the member on foot is tagged "Player" as well, and walking
// through the point before the drive must not use it up.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class DropSchool : public Component {
 public:
  ObjectRef temp;          // the vehicle that arrived
  ObjectRef nextParticle;  // the level's next marker, shown at the end
  ObjectRef Destination;   // where everyone who gets out walks to
  Ref<GameManager> GM;     // found on the first frame
  ObjectRef FatherPositionOut, SonPositionOut, DaghterPositionOut, MotherPositionOut;
  bool SonOut = false, DaughterOut = false, FatherOut = false, MotherOut = false;

  static constexpr float kBrakingDrag = 5.0f;  // per second, while the car stands
  static constexpr float kRollingDrag = 0.05f; // the car's drag while driven
  static constexpr float kStop = 1.0f;         // seconds the car stands before anyone gets out
  static constexpr float kStepOut = 1.0f;      // seconds from a child's appearing to its walk

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<DropSchool>& t);

 private:
  Routine DropOff();
  // Makes the member active at `place` (position only) and hands it Destination; null when there is
  // no such member.
  ObjectRef get_out(ObjectRef member, ObjectRef place) const;
};

}  // namespace fd

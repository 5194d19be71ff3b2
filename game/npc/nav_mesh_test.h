#pragma once
// The walker of every character that walks on its own: the family members the player does not
// control, the townspeople, the teachers and the dog. Each frame it keeps its object's NavAgent
// heading for `Destination` (a moving target is followed) and, unless it is the dog, drives the
// "walk" bool of its object's animation controller; once within StoppingDistance (straight line,
// metres) it sets "walk" false and, without KeepGoing, disables the agent and then itself.
//
// Callers start a walk by setting Destination and enabling both the agent and the walker, and stop
// one by disabling both.
//
// Beyond the bare rule, so that walkers look right:
// - While it walks, the walk clip plays as fast as the character really moves (the crowd slows
//   people down when they pass each other), so the feet never slide; playback goes back to 1 on
//   arrival.
// - The first walk of each walker starts at a point of the walk cycle of its own, so that people
//   set off together do not stride in step.
// - One that stands still on its way for a while (two people in one doorway) gives way for a moment
//   of its own and then sets off again.
// - An agent that has come to rest short of the target because the mesh leads no nearer (a target
//   inside an obstacle or on an island) counts as arrived where it stands: walking on the spot
//   forever would look stuck. The authored target is reported as a problem.
#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;
class GameManager;
class NavAgent;

class NavMeshTest : public Component {
 public:
  Ref<NavAgent> agent;          // the agent of this object, taken on the first frame
  ObjectRef Destination;        // the target; its position is read every frame
  float distance = 0;           // metres to the target, measured in the last frame
  ObjectRef temp;               // authored, not used by the walker
  Ref<GameManager> GM;          // authored, not used by the walker
  bool dog = false;             // no distance test, no animation, never stops
  bool KeepGoing = false;       // stay enabled at the target instead of switching off
  float StoppingDistance = 0.5f;  // metres: arrival radius

  void start() override;
  void update() override;
  void on_disable() override;

  static void describe(TypeBuilder<NavMeshTest>& t);

 private:
  AnimationController* animator() const;
  void set_walking(bool walking);
  void pace(AnimationController& a);
  void arrive();
  bool unstall(Vec3 goal);
  bool stopped_short() const;

  bool phased_ = false;  // the first walk's cycle offset is done
  bool paced_ = false;   // playback speed was changed and is to be put back
  float stalled_ = 0;    // seconds its agent has stood still on the way
  float giving_way_ = 0;  // seconds left of standing aside for someone else
};

}  // namespace fd

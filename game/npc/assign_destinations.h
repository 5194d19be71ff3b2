#pragma once
// A trigger volume that sends someone on when a teacher arrives: each body tagged "Teachers" that
// enters it gives Person's walker NextDestination as its target and, 2 s of game time later,
// StartWalk enables Person's navigation agent and walker. Every entry schedules its own StartWalk.
#include "engine/scene/type_info.h"

namespace fd {

class AssignDestinations : public Component {
 public:
  ObjectRef NextDestination;  // the target handed over
  ObjectRef Person;           // carries a NavAgent and a NavMeshTest

  void StartWalk();

  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<AssignDestinations>& t);

  static constexpr float kStartDelay = 2.0f;  // seconds of game time
};

}  // namespace fd

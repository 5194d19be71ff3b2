#pragma once
// A trigger volume that re-aims a family member walking on its own: the navigation agent of each
// body tagged "OtherPlayers" that enters it heads straight for Next. The body's walker keeps its own
// Destination, and an enabled walker sends its agent back there in its next frame, so the redirect
// holds for agents that walk without one. On its first frame it reports a Next that is not more than
// 4 m away or cannot be reached over the navigation mesh from the volume.
#include "engine/scene/type_info.h"

namespace fd {

class NextDestination : public Component {
 public:
  ObjectRef Next;  // where the agent is sent

  void start() override;
  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<NextDestination>& t);

  static constexpr float kMinDistance = 4.0f;  // metres from the volume to Next
};

}  // namespace fd

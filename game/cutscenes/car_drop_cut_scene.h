#pragma once
// The end of a family car ride at a place (level 8's park): a trigger volume that, when the car
// drives in, brakes the car with a high drag, hides the driving dashboard and runs its own lists;
// 1 s later the listed characters get out and walk to their places, and the controlled member
// stands on foot beside the car (at the car's OutPosition) with the minimap following it and the
// walking controls of the chosen layout on screen. Plays
// once: the trigger's object is destroyed at the end.
//
// The lists carry what the drop-off does not do itself: the walking camera, the joystick and the
// walking buttons on, the car camera and the driving buttons off.
//
// Passengers who rode along were hidden on boarding; each one that is still hidden steps out beside
// the car before it walks off, rather than walking to its place from wherever it was left at home.
// Only the car's own body starts the drop-off: the member on foot, also tagged "Player", walking
// through the place before the ride, does nothing.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

// A character that walks off when the ride ends, and where to.
struct Players {
  ObjectRef PlayersNavMesh;  // carries a navigation agent and a walker
  ObjectRef Destinations;    // its target
  static void describe(RecordBuilder<Players>& r) {
    r.field("PlayersNavMesh", &Players::PlayersNavMesh).field("Destinations", &Players::Destinations);
  }
};

class CarDropCutScene : public Component {
 public:
  std::vector<Players> P;
  Ref<GameManager> GM;                   // found on the first frame
  std::vector<ObjectRef> EnableObjects;  // made active by Enable, when the car arrives
  std::vector<ObjectRef> DisableObject;  // made inactive by Disable, when the car arrives

  void Enable();
  void Disable();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<CarDropCutScene>& t);

 private:
  Routine PerformSomethingIDontKnowRightNow();
  void step_out_beside_car(SceneObject& passenger, int place) const;
  bool playing_ = false;
};

}  // namespace fd

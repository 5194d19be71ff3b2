#pragma once
// The sprint switch. A sprint starts on the frame "Sprint" is pressed while the joystick is pushed
// almost fully forward ("Vertical" above 0.9) and the member stands on the ground; from the next
// frame the walk runs at `sprintSpeed`. It ends, back to `walkSpeed` in the same frame, at the first
// of: "Sprint" released, "Vertical" eased below 0.02, "Fire1" pressed, Left Shift released.
// A sprint running when the component is disabled stays set (and the speed with it) until it is
// enabled again and one of those holds. While the walking controls are hidden (PlayerMove) the stick
// counts as centred: a running sprint ends and none starts.
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class CharacterMover;
class GameManager;

class PlayerInputControllerC : public Component {
 public:
  float walkSpeed = 6;     // m/s, written into PlayerMove.speed when a sprint ends
  float sprintSpeed = 12;  // m/s, written every frame of a sprint
  bool sprint = false;     // read by the walking animation
  Ref<CharacterMover> controller;  // its ground contact gates a start; found on the first frame when empty

  void start() override;
  void update() override;

  static void describe(TypeBuilder<PlayerInputControllerC>& t);

 private:
  bool sprint_ends() const;
  float vertical() const;
  void set_speed(float value) const;

  Ref<GameManager> GM_;
};

}  // namespace fd

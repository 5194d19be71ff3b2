#pragma once
// Walks the member's character mover from the joystick axes. On the ground the axes are the
// velocity in the member's own frame ("Vertical" forward, "Horizontal" right) times `speed`, and a
// held "Jump" makes it leave the ground at `jumpSpeed` on every grounded frame (holding it hops
// again and again). In the air the velocity of the last grounded frame stays: the member keeps its
// horizontal speed and cannot steer until it lands. Gravity pulls every frame. The heading is the
// orbit camera's to turn, never this component's.
//
// The stick, the keys and a pad walk the member only while the level controller shows the walking
// controls (its Controls on screen and its Joystick not switched off): an opening, a panel or a talk
// that hides the on-screen stick stops the keys and the pad too, while gravity still pulls.
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class CharacterMover;
class GameManager;
class World;

class PlayerMove : public Component {
 public:
  float speed = 6;      // m/s at full deflection; the sprint switch writes it
  float jumpSpeed = 8;  // m/s upwards
  float gravity = 20;   // m/s²

  // The velocity kept from frame to frame (m/s, world axes); a disabled component keeps it.
  Vec3 move_direction() const { return moveDirection_; }

  void start() override;
  void update() override;

  // Whether the player's walking input counts now; always without a level controller (`gm` null).
  static bool walking_controls_on(const World& world, const GameManager* gm);

  static void describe(TypeBuilder<PlayerMove>& t);

 private:
  Vec3 moveDirection_;
  Ref<CharacterMover> controller_;
  Ref<GameManager> GM_;
};

}  // namespace fd

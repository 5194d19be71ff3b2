#pragma once
// Walks a character with the player's axes: "Horizontal" and "Vertical" move its CharacterMover
// along the ground (relative to `view`'s heading when set, else the world's axes), holding "Sprint"
// runs, "Jump" leaps while on the ground, gravity pulls it down. It turns to face where it moves and
// sets the AnimationController bools "walk" and "run" (on its object or below) as it goes.
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class KeyboardWalker : public Component {
 public:
  float walk_speed = 2.0f;  // m/s
  float run_speed = 5.0f;   // m/s, while "Sprint" is held
  float jump_speed = 5.5f;  // m/s upwards at take-off
  float gravity = 20;       // m/s^2
  float turn_speed = 540;   // degrees per second towards the direction of motion
  ObjectRef view;           // the camera the axes are relative to; null: world +z is "Vertical"

  void update() override;
  static void describe(TypeBuilder<KeyboardWalker>& t);

 private:
  Vec3 wanted_direction() const;
  void face(Vec3 direction, float seconds);
  float fall_speed_ = 0;  // m/s, positive upwards
};

}  // namespace fd

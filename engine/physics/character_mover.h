#pragma once
// An upright capsule moved by code (input, root motion, scripted walks) rather than by forces:
// move() slides it along solid colliders, steps it up ledges no higher than step_offset, keeps it on
// the ground down small drops and slopes it can walk, and lets it fall off anything higher. It is
// solid to rigid bodies and other movers, and it enters trigger volumes like a body. Gravity is the
// caller's to add: a mover only goes where it is moved.
#include <cstdint>

#include "engine/core/vec3.h"
#include "engine/anim/root_motion_sink.h"
#include "engine/scene/world.h"

namespace fd {

class CharacterMover : public Component, public RootMotionSink {
 public:
  // What the last move touched.
  enum Flags : uint8_t { kBelow = 1, kSides = 2, kAbove = 4 };

  float radius = 0.5f;       // metres; scaled by the larger of the object's x and z scale
  float height = 2.0f;       // end to end, at least 2 * radius; scaled by the object's y scale
  Vec3 center;               // of the capsule, from the object's origin ((0, 1, 0) puts a 2 m capsule's foot there)
  float step_offset = 0.3f;  // metres: the highest ledge it walks up
  float slope_limit = 45;    // degrees: steeper surfaces are walls
  float skin = 0.02f;        // metres of gap it keeps from surfaces, so that it never starts a move inside one
  bool grounded = false;     // the last move touched ground below
  Vec3 velocity;             // of the last move: how far it really went over the frame's time, m/s

  // Moves by `delta` metres (world axes) and returns the contact flags of the move. Root motion from
  // animation calls this too. A mover that takes no part in physics (disabled, inactive, or no
  // physics world) simply moves by delta and touches nothing.
  uint8_t move(Vec3 delta);
  // Root motion of the character's clips collides and slides like any other move.
  void apply_root_motion(Vec3 world_delta) override { move(world_delta); }
  uint8_t collision_flags() const { return flags_; }

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<CharacterMover>& t);

 private:
  friend class PhysicsWorld;
  uint8_t flags_ = 0;
};

}  // namespace fd

/*
 * Moves a character from the frame's input. Each update with time passing turns the axes into a
 * world direction, settles the vertical speed from ground contact, jump and gravity, moves the
 * object, then turns it and sets the animation bools. The vertical speed carries over between
 * frames.
 */
#include "engine/demo/keyboard_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_controller.h"
#include "engine/core/quat.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/world.h"

namespace fd {

Vec3 KeyboardWalker::wanted_direction() const {
  const InputState& in = world().input();
  Vec3 d{in.axis("Horizontal"), 0, in.axis("Vertical")};
  float length = std::hypot(d.x, d.z);
  // Tiny deflections become an exact zero vector, which update() relies on to tell standing from
  // moving.
  if (length < 0.1f) return {};
  // Two full axes give length 1.41 and are scaled to 0.71 each, so diagonals are no faster;
  // shorter vectors keep their length and walk slower.
  if (length > 1) d = d * (1 / length);
  const SceneObject* v = get(view);
  return v ? Quat::from_heading(v->heading()).rotate(d) : d;
}

void KeyboardWalker::face(Vec3 direction, float seconds) {
  float want = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f;
  float now = object().heading();
  // Takes the short way round: from -170 to 170 the difference of 340 becomes -20.
  float turn = std::remainder(want - now, 360.0f);
  float step = turn_speed * seconds;
  object().set_rotation(Quat::from_heading(now + std::clamp(turn, -step, step)));
}

void KeyboardWalker::update() {
  float dt = world().time().delta;
  if (dt <= 0) return;
  CharacterMover* mover = object().get<CharacterMover>();
  const InputState& in = world().input();
  Vec3 direction = wanted_direction();
  bool moving = direction.x != 0 || direction.z != 0;
  bool running = moving && in.button("Sprint");
  bool grounded = !mover || mover->grounded;
  if (grounded && fall_speed_ < 0) fall_speed_ = -1;  // keeps it pressed onto the ground
  // Comes after the ground reset so that the take-off speed replaces the -1.
  if (grounded && in.button_went_down("Jump")) fall_speed_ = jump_speed;
  fall_speed_ -= gravity * dt;
  Vec3 delta = direction * ((running ? run_speed : walk_speed) * dt) + Vec3{0, fall_speed_ * dt, 0};
  if (mover) {
    uint8_t hit = mover->move(delta);
    // Dropping the upward speed at a ceiling lets the fall start at once.
    if ((hit & CharacterMover::kAbove) && fall_speed_ > 0) fall_speed_ = 0;
  } else {
    object().translate(Vec3{delta.x, 0, delta.z});
  }
  if (moving) face(direction, dt);
  if (auto* anim = object().get_in_children<AnimationController>()) {
    anim->set_bool("walk", moving);
    anim->set_bool("run", running);
  }
}

void KeyboardWalker::describe(TypeBuilder<KeyboardWalker>& t) {
  t.field("walkSpeed", &KeyboardWalker::walk_speed)
      .field("runSpeed", &KeyboardWalker::run_speed)
      .field("jumpSpeed", &KeyboardWalker::jump_speed)
      .field("gravity", &KeyboardWalker::gravity)
      .field("turnSpeed", &KeyboardWalker::turn_speed)
      .field("view", &KeyboardWalker::view);
}

}  // namespace fd

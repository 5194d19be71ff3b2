/*
 * Moves an opponent by writing its position each frame, while its animator supplies only the leg
 * movement. start prepares the animator, RaceStarted sets run and picks the clip, and update does
 * nothing until run is set.
 */
#include "game/tasks/racer_jump.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"

namespace fd {

namespace {
AnimationController* animator_of(SceneObject& o) { return o.get_in_children<AnimationController>(true); }
}  // namespace

void RacerJump::start() {
  AnimationController* anim = animator_of(object());
  FD_CHECK_OR_REPORT(anim, "the opponent has no AnimationController, so it runs without moving its legs");
  anim->speed = kPlayback;
  anim->root_motion = false;
}

void RacerJump::RaceStarted() {
  run = true;
  if (AnimationController* anim = animator_of(object())) anim->Play("run_fwd");
}

void RacerJump::update() {
  if (!run) return;
  // Scaled by the frame's delta, so frame rate does not change the pace: a 0.02 s frame gives 5 *
  // 0.02 = 0.1 m.
  object().set_position(object().position() + object().forward() * (kSpeed * world().time().delta));
}

void RacerJump::describe(TypeBuilder<RacerJump>& t) {
  t.field("run", &RacerJump::run);
  t.op("RaceStarted", &RacerJump::RaceStarted);
}

}  // namespace fd

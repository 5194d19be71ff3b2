/*
 * Turns the object to its target, then steps it sideways, each frame.
 */
#include "game/world/look_me.h"

#include "engine/scene/world.h"

namespace fd {

namespace {
// A circle of radius 10 m is 62.8 m round, so a lap takes about 63 s.
constexpr float kSpeed = 1.0f;  // metres per second along the circle
}  // namespace

void LookMe::update() {
  SceneObject* target = get(Target);
  FD_CHECK_OR_REPORT(target, "Target is empty, so nothing is circled");
  object().look_at(target->position());
  object().translate(object().right() * (world().time().delta * kSpeed));
}

void LookMe::describe(TypeBuilder<LookMe>& t) { t.field("Target", &LookMe::Target); }

}  // namespace fd

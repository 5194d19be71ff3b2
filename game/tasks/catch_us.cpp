/*
 * Drives a runner that dashes, waits and dashes again. start() sends it to Destination; from then
 * on update() first looks for arrival and, only when the runner stands still, measures how near
 * the controlled member is. flee_point() picks the next goal and run_to() sets the agent and the
 * animation together.
 */
#include "game/tasks/catch_us.h"

#include <cmath>

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
// Metres from its target at which a runner counts as there.
constexpr float kArrived = 0.6f;

float flat_length(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

Vec3 flee_point(Vec3 runner, Vec3 chaser, Vec3 home, float distance, float range) {
  Vec3 away{runner.x - chaser.x, 0, runner.z - chaser.z};
  const float len = flat_length(away);
  // Within 0.1 mm there is no usable direction, and dividing by a zero length would spoil the
  // point.
  away = len > 1e-4f ? Vec3{away.x / len, 0, away.z / len} : Vec3{0, 0, 1};
  Vec3 to{runner.x + away.x * distance, runner.y, runner.z + away.z * distance};
  Vec3 off{to.x - home.x, 0, to.z - home.z};
  const float d = flat_length(off);
  // Scales the offset from home down to range. With home at x 0, the runner at 4, the chaser at 2
  // and both distance and range 6, the dash aims at 10 and is cut to 10 * 6 / 10 = 6.
  if (d > range && d > 0) to = {home.x + off.x * range / d, runner.y, home.z + off.z * range / d};
  return to;
}

void CatchUs::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM_ = gm->id();
  NavAgent* a = get_component<NavAgent>();
  FD_CHECK_OR_REPORT(a, "the runner has no NavAgent, so it cannot run off");
  // Must be stored before run_to(), which reaches the agent through this reference.
  agent = a->id();
  SceneObject* goal = get(Destination);
  FD_CHECK_OR_REPORT(goal, "Destination is empty, so the runner has nowhere to run");
  a->set_enabled(true);
  a->speed = kRunSpeed;
  run_to(goal->position());
}

void CatchUs::update() {
  NavAgent* a = get(agent);
  if (!a || !a->enabled()) return;  // caught
  SceneObject* goal = get(Destination);
  if (!goal) return;
  const Vec3 here = object().position();
  if (running_ && flat_length(a->destination - here) < kArrived) set_running(false);
  GameManager* gm = get(GM_);
  SceneObject* chaser = gm ? gm->controlled() : nullptr;
  // A dash is finished before the next is chosen, so the goal does not shift with each step of the
  // chaser.
  if (!chaser || running_) return;
  if (flat_length(chaser->position() - here) < FleeRadius) {
    run_to(flee_point(here, chaser->position(), goal->position(), FleeDistance, HomeRange));
  }
}

void CatchUs::run_to(Vec3 point) {
  if (NavAgent* a = get(agent)) a->set_destination(point);
  set_running(true);
}

void CatchUs::set_running(bool running) {
  running_ = running;
  if (auto* anim = object().get_in_children<AnimationController>(true)) anim->set_bool("run", running);
}

void CatchUs::describe(TypeBuilder<CatchUs>& t) {
  t.field("agent", &CatchUs::agent)
      .field("Destination", &CatchUs::Destination)
      .field("FleeRadius", &CatchUs::FleeRadius)
      .field("FleeDistance", &CatchUs::FleeDistance)
      .field("HomeRange", &CatchUs::HomeRange);
}

}  // namespace fd

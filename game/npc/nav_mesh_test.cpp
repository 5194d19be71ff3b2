#include "game/npc/nav_mesh_test.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
// The agent is sent anew once the target is this far from where it was sent (metres): a still
// target costs no path search after the first, a moving one is followed closely.
constexpr float kRetarget = 0.05f;
// Walk playback as a share of the clip's own pace, at the slowest and fastest (a character starting
// off or squeezing past someone walks slowly; nobody outruns the clip by much).
constexpr float kSlowestPace = 0.35f;
constexpr float kFastestPace = 1.8f;
// Share of a walk cycle between one walker's starting point and the next one's (the golden ratio's
// fraction spreads any number of walkers evenly over the cycle).
constexpr float kPhaseStep = 0.618034f;
// A walker whose agent has stood still this long on its way (seconds) gives way (see unstall).
constexpr float kStallSeconds = 1.5f;
constexpr float kStallSpeed = 0.05f;  // m/s: slower than this is standing
constexpr float kGiveWaySeconds = 0.4f;  // a stalled walker waits one to four times this
// Beyond StoppingDistance by more than this (metres), a walker that cannot come nearer reports its target.
constexpr float kOutOfReachReport = 1.0f;

float flat_length(Vec3 v) { return std::hypot(v.x, v.z); }
}  // namespace

void NavMeshTest::start() {
  if (NavAgent* a = get_component<NavAgent>()) agent = a->id();
  else report_problem("no NavAgent on the object; the walker cannot move it");
}

AnimationController* NavMeshTest::animator() const {
  if (auto* a = get_component<AnimationController>()) return a;
  return object().get_in_children<AnimationController>(true);
}

void NavMeshTest::update() {
  SceneObject* target = get(Destination);
  NavAgent* a = get(agent);
  if (!target) {
    report_problem("Destination is empty; the walker has nowhere to go");
    if (!dog) set_walking(false);
    return;
  }
  const Vec3 goal = target->position();
  // Step 1: the agent heads for the target (re-sent only when it moved, or someone else re-aimed the agent).
  if (a && fd::distance(a->destination, goal) > kRetarget) a->set_destination(goal);
  if (dog) return;

  distance = fd::distance(object().position(), goal);
  if (distance > StoppingDistance && !stopped_short()) {
    set_walking(!unstall(goal));
    return;
  }
  if (distance > StoppingDistance + kOutOfReachReport && a && a->path_status() != NavStatus::Ok)
    report_problem("cannot reach Destination '" + target->path() + "' over the navigation mesh: " +
                   nav_status_message(a->path_status()) + "; it stops where the mesh ends");
  arrive();
}

// The agent has given up on the target: the mesh leads no nearer, and it stands with no path to walk.
// (One that came to the end of a whole path and still is not there, because it was moved or pushed
// away since, is sent again by unstall instead.)
bool NavMeshTest::stopped_short() const {
  NavAgent* a = get(agent);
  return a && a->is_active_and_enabled() && !a->has_path() && a->is_stopped() && a->path_status() != NavStatus::Ok;
}

// Two people who meet in a doorway can hold each other up for good. One that has stood still on its
// way for a while gives way: it stops for a moment of its own (so that two who stall together do not
// set off together again), then has its path found anew. True while it gives way.
bool NavMeshTest::unstall(Vec3 goal) {
  NavAgent* a = get(agent);
  if (!a || !a->is_active_and_enabled()) return false;
  const float dt = world().time().delta;
  if (giving_way_ > 0) {
    giving_way_ -= dt;
    if (giving_way_ <= 0) a->set_destination(goal);
    return giving_way_ > 0;
  }
  if (flat_length(a->velocity()) > kStallSpeed) {
    stalled_ = 0;
    return false;
  }
  stalled_ += dt;
  if (stalled_ < kStallSeconds) return false;
  stalled_ = 0;
  giving_way_ = kGiveWaySeconds * float(1 + id().index % 4);
  a->stop();
  return true;
}

void NavMeshTest::arrive() {
  set_walking(false);
  if (KeepGoing) return;
  if (NavAgent* a = get(agent)) a->set_enabled(false);
  set_enabled(false);
}

void NavMeshTest::set_walking(bool walking) {
  AnimationController* anim = animator();
  if (!anim) {
    report_problem("no AnimationController on the object or below it; nothing shows the walk");
    return;
  }
  anim->set_bool("walk", walking);
  if (walking) {
    pace(*anim);
  } else if (paced_) {
    anim->speed = 1;
    paced_ = false;
  }
}

// Playback of the walk at the speed the character really goes, and a cycle point of its own the
// first time it walks.
void NavMeshTest::pace(AnimationController& anim) {
  const float stride = anim.state_root_speed() * object().lossy_scale().y;  // m/s at playback 1
  if (stride <= 0) return;  // the walk state has not come in yet (it does in the late step)
  if (!phased_) {
    phased_ = true;
    float share = std::fmod(float(id().index) * kPhaseStep, 1.0f);
    anim.set_state_time(share * anim.state_duration());
  }
  NavAgent* a = get(agent);
  if (!a) return;
  anim.speed = std::clamp(flat_length(a->velocity()) / stride, kSlowestPace, kFastestPace);
  paced_ = true;
}

void NavMeshTest::on_disable() {
  if (!paced_) return;
  if (AnimationController* anim = animator()) anim->speed = 1;
  paced_ = false;
}

void NavMeshTest::describe(TypeBuilder<NavMeshTest>& t) {
  t.field("agent", &NavMeshTest::agent)
      .field("Destination", &NavMeshTest::Destination)
      .field("distance", &NavMeshTest::distance)
      .field("temp", &NavMeshTest::temp)
      .field("GM", &NavMeshTest::GM)
      .field("dog", &NavMeshTest::dog)
      .field("KeepGoing", &NavMeshTest::KeepGoing)
      .field("StoppingDistance", &NavMeshTest::StoppingDistance);
}

}  // namespace fd

/*
 * Plays the states of a controller on an object's rig. Everything that needs the controller goes
 * through ready(), which loads it on first use, binds the rig and enters the first state. Each
 * late_update first obeys a change made to the state field from outside, then follows at most one
 * transition, then advances the player, poses the rig and passes on any root motion. Every change
 * of state ends in start_state, which keeps the index, the state field and the player in step.
 */
#include "engine/anim/animation_controller.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/anim/root_motion_sink.h"
#include "engine/scene/world.h"

namespace fd {

void AnimationController::describe(TypeBuilder<AnimationController>& t) {
  t.field("controller", &AnimationController::controller)
      .field("speed", &AnimationController::speed)
      .field("rootMotion", &AnimationController::root_motion)
      .field("state", &AnimationController::state)
      .field("param", &AnimationController::param);
  t.op("Play", &AnimationController::Play).op("CrossFade", &AnimationController::CrossFade);
}

AnimLibrary* AnimationController::library() {
  auto* system = world().system<AnimSystem>();
  return system ? &system->library() : nullptr;
}

bool AnimationController::ready() {
  if (load_ != Load::NotYet) return load_ == Load::Ready;
  // Marked as failed before anything is tried, so each early return below leaves it so, and the
  // problem is reported once instead of every frame.
  load_ = Load::Failed;
  AnimLibrary* lib = library();
  if (!lib) {
    report_problem("no animation system in this world");
    return false;
  }
  if (controller.is_none()) {
    report_problem("no controller set");
    return false;
  }
  Status error;
  def_ = lib->controller(controller.name, error);
  if (!def_) {
    report_problem(error.message());
    return false;
  }
  // Every state's clip is bound now, so missing parts are reported at the start and not when a
  // state is first entered. Such a problem does not stop the controller.
  for (const StateDef& s : def_->states) {
    for (const std::string& problem : rig_.bind(world(), object().id(), *s.clip)) {
      report_problem(problem + " for clip '" + s.clip->name + "'");
    }
  }
  // Values set in the scene file are kept by name; the list follows the controller's order.
  std::vector<AnimParam> params;
  for (const std::string& name : def_->parameters) {
    auto it = std::find_if(param.begin(), param.end(), [&](const AnimParam& p) { return p.name == name; });
    // A parameter the scene does not set starts as false; if a name is set twice, the first one
    // counts.
    params.push_back({name, it != param.end() && it->value});
  }
  // Has to run before the list is replaced below, which drops the unknown names.
  for (const AnimParam& p : param) {
    if (def_->find_parameter(p.name) < 0) report_problem("no parameter '" + p.name + "' in controller '" + def_->name + "'");
  }
  param = std::move(params);
  load_ = Load::Ready;
  int first = state.empty() ? def_->default_state : def_->find_state(state);
  if (first < 0) {
    report_problem("no state '" + state + "' in controller '" + def_->name + "'; starting in the default state");
    first = def_->default_state;
  }
  start_state(first, 0);
  return true;
}

void AnimationController::start_state(int index, float fade) {
  const StateDef& s = def_->states[size_t(index)];
  current_ = index;
  // Written together with the index, so late_update does not take this change for one made from
  // outside.
  state = s.name;
  player_.play(*s.clip, rig_, s.speed, s.loops(), fade);
}

void AnimationController::Play(const std::string& state_name) { cross_fade(state_name, 0); }

void AnimationController::CrossFade(const std::string& state_name) {
  cross_fade(state_name, ClipPlayer::kDefaultFade);
}

void AnimationController::cross_fade(std::string_view state_name, float seconds) {
  if (!ready()) return;
  int index = def_->find_state(state_name);
  if (index < 0) {
    report_problem("no state '" + std::string(state_name) + "' in controller '" + def_->name + "'");
    return;
  }
  start_state(index, seconds);
}

void AnimationController::play_clip(std::string_view clip_name) {
  if (!ready()) return;
  int index = def_->find_state(clip_name);
  // A state's name wins over a clip's name; otherwise the first state that plays the clip is
  // taken. The loop does not run at all if the name was found.
  for (size_t i = 0; index < 0 && i < def_->states.size(); ++i) {
    if (def_->states[i].clip_name == clip_name) index = int(i);
  }
  if (index < 0) {
    report_problem("no state named like or playing the clip '" + std::string(clip_name) + "' in controller '" +
                   def_->name + "'");
    return;
  }
  start_state(index, 0);
}

void AnimationController::set_bool(std::string_view name, bool value) {
  if (!ready()) return;
  for (AnimParam& p : param) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  report_problem("no parameter '" + std::string(name) + "' in controller '" + def_->name + "'");
}

bool AnimationController::get_bool(std::string_view name) const {
  for (const AnimParam& p : param) {
    if (p.name == name) return p.value;
  }
  // An unknown name gives false without a report, and the controller is not loaded: before that,
  // the values from the scene are read.
  return false;
}

bool AnimationController::param_value(int index) const {
  // The list is in the controller's order unless someone rewrote it whole; then look the name up.
  const std::string& name = def_->parameters[size_t(index)];
  if (size_t(index) < param.size() && param[size_t(index)].name == name) return param[size_t(index)].value;
  return get_bool(name);
}

// The current state must be among the sources unless any will do, the clip must have ended if the
// transition asks for it, and all conditions must match. With no conditions, the last test passes.
bool AnimationController::holds(const TransitionDef& t) const {
  if (!t.from_any && std::find(t.from.begin(), t.from.end(), current_) == t.from.end()) return false;
  if (t.on_end && !player_.finished()) return false;
  return std::all_of(t.when.begin(), t.when.end(), [&](const Condition& c) { return param_value(c.parameter) == c.value; });
}

void AnimationController::follow_transitions() {
  for (const TransitionDef& t : def_->transitions) {
    if (!holds(t)) continue;
    // The first transition that holds decides, even if it leads to the current state. Without this
    // return, one from any state would restart its target every frame while its conditions last.
    if (t.to == current_) return;
    if (t.keep_time) {
      // Read before start_state sets the player going on the new clip. Left at 0.4 s, the old
      // state hands over to the new one at 0.4 s, without a fade.
      const float reached = player_.time();
      start_state(t.to, 0);
      player_.set_time(reached);
    } else {
      start_state(t.to, t.fade);
    }
    return;
  }
}

void AnimationController::move_root(float metres) {
  Vec3 delta = object().forward() * metres;
  // The nearest enabled sink, on this object or up through its parents, takes the whole movement.
  // Only if there is none does the object move itself.
  for (SceneObject* o = &object(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* sink = dynamic_cast<RootMotionSink*>(c.get())) {
        sink->apply_root_motion(delta);
        return;
      }
    }
  }
  object().translate(delta);
}

void AnimationController::late_update() {
  if (!ready()) return;
  if (state != def_->states[size_t(current_)].name) {
    // Copied because the field is put back before Play runs, and Play needs the name that was
    // asked for.
    std::string wanted = state;
    state = def_->states[size_t(current_)].name;  // stays as it was if the name is unknown
    Play(wanted);
  }
  // Comes before the advance, so a new state shows in this same frame. A transition that waits for
  // the clip's end therefore sees the time reached in the frame before.
  follow_transitions();
  // At speed 2, a frame of 1/60 s gives the player 1/30 s. The result is the distance to move
  // forward, used only when root motion is on.
  float moved = player_.advance(world().time().delta * speed);
  rig_.apply(world(), player_.pose());
  if (root_motion && moved != 0) move_root(moved);
}

}  // namespace fd

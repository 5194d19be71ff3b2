// The frame loop, time and scene changes of the world.
#include <algorithm>
#include <atomic>

#include "engine/scene/world.h"

namespace fd {

bool World::runs(const Component* c) {
  // As is_active_and_enabled, read in place: this is asked of every component every frame.
  const SceneObject* o = c->object_;
  return c->started_ && c->enabled_ && !c->destroying_ && o && o->active_in_hierarchy_ && !o->destroying_;
}

namespace {
// How many components ahead the frame's loops ask for memory. Components and their objects sit
// wherever they were allocated; read one after another, each costs a wait for memory once there
// are more than the caches hold, and the waits grow with the count. Asked for early, they arrive
// while earlier ones run. The component comes first, its object a few turns later, once the
// component's line (holding the pointer) is in.
constexpr size_t kAheadComponent = 8;
constexpr size_t kAheadObject = 4;

void prefetch_ahead(const std::vector<Component*>& list, size_t i) {
  if (i + kAheadComponent < list.size()) __builtin_prefetch(list[i + kAheadComponent]);
  if (i + kAheadObject < list.size()) {
    // Its flags, which the frame reads, and its transform, which most scripts write, share the
    // object's first line.
    const char* o = reinterpret_cast<const char*>(&list[i + kAheadObject]->object());
    __builtin_prefetch(o);
    __builtin_prefetch(o + SceneObject::kHotBytes - 1);
  }
}
}  // namespace

// Negative scales and NaN fail the comparison and become 0, which stops scaled time and physics
// steps while unscaled time goes on. The new scale applies from the next frame(), where delta is
// computed at the top.
void World::set_time_scale(float scale) { time_.time_scale = scale > 0 ? scale : 0; }

// ---- systems -------------------------------------------------------------------------------------

size_t next_system_type_key() {
  static std::atomic<size_t> next{0};
  return next++;
}

void World::place_system(std::unique_ptr<System> system, size_t type_key, SystemSlot slot, uint8_t steps) {
  assert(step_ == Step::Idle && "add_system during a frame: add systems between frames");
  for ([[maybe_unused]] const PlacedSystem& p : placed_) {
    assert(p.type_key != type_key && "add_system: this world already has a system of this type");
    assert(p.slot != slot && "add_system: two systems in one SystemSlot; give one its own (just_before/just_after)");
  }
  // After any of an equal slot, so that even without the assertions the frame order is defined.
  auto at = std::upper_bound(placed_.begin(), placed_.end(), slot,
                             [](SystemSlot s, const PlacedSystem& p) { return s < p.slot; });
  placed_.insert(at, {system.get(), type_key, slot, steps});
  systems_.push_back(std::move(system));
  for (int step = 0; step < kSystemSteps; ++step) {
    std::vector<System*>& list = step_systems_[size_t(step)];
    list.clear();
    for (const PlacedSystem& p : placed_) {
      if (p.steps & (1u << step)) list.push_back(p.system);
    }
  }
  // A cached miss, or a base type answered by an older system, may now have another answer.
  found_systems_.clear();
}

void* World::find_system(size_t type_key, void* (*cast)(System*)) const {
  void* found = nullptr;
  for (const auto& s : systems_) {
    if ((found = cast(s.get()))) break;
  }
  if (found_systems_.size() <= type_key) found_systems_.resize(type_key + 1);
  found_systems_[type_key] = {found, true};
  return found;
}

void World::frame(float real_seconds) {
  float unscaled = std::clamp(real_seconds, 0.0f, FrameTime::kMaxFrameTime);
  time_.frame += 1;
  time_.unscaled_delta = unscaled;
  // While held game time stands still; the time scale the game set is kept for after.
  time_.delta = unscaled * frame_time_scale();
  time_.time += time_.delta;
  time_.unscaled_time += unscaled;
  scheduler_.set_clock(time_.time, time_.frame);

  advance_background_load();

  step_ = Step::Input;
  for (System* s : step_systems_[kBeginFrame]) s->begin_frame(*this);
  input_.begin_frame(app_.held());

  step_ = Step::Physics;
  run_fixed_steps();

  step_ = Step::FirstFrame;
  run_starts();

  step_ = Step::Update;
  for (System* s : step_systems_[kUpdate]) s->update(*this);
  for (size_t i = 0; i < updaters_.size(); ++i) {
    prefetch_ahead(updaters_, i);
    Component* c = updaters_[i];
    if (runs(c)) {
      acting_ = c;
      c->update();
    }
  }

  acting_ = nullptr;
  step_ = Step::Sequences;
  scheduler_.run_due(time_.time, time_.frame, [this](ComponentId owner, const OpInfo& op) {
    if (Component* c = get(owner); c && !c->destroying_) {
      acting_ = c;
      op.call(*c, OpArg{});
    }
  });

  acting_ = nullptr;
  step_ = Step::LateUpdate;
  for (size_t i = 0; i < late_updaters_.size(); ++i) {
    prefetch_ahead(late_updaters_, i);
    Component* c = late_updaters_[i];
    if (runs(c)) {
      acting_ = c;
      c->late_update();
    }
  }
  acting_ = nullptr;

  step_ = Step::Render;
  for (System* s : step_systems_[kRender]) s->render(*this);

  step_ = Step::EndOfFrame;
  flush_destroyed();
  if (scene_requested_) {
    scene_requested_ = false;
    std::string name = std::move(requested_scene_);
    if (Status st = load_scene_now(name); !st) problems_.report(st.message());
  } else if (background_ && background_->done && !background_->failed) {
    auto state = std::move(background_);
    if (Status st = change_scene(state->scene, *state->build); !st) problems_.report(st.message());
    state->build.reset();
  }
  step_ = Step::Idle;
}

void World::run_fixed_steps() {
  fixed_accumulator_ += time_.delta;
  // At most a few steps per frame: after a long stall the simulation slows down rather than
  // spending ever longer frames catching up.
  constexpr int kMaxSteps = 8;
  int steps = 0;
  while (fixed_accumulator_ + kTimeSlack >= fixed_step_ && steps < kMaxSteps) {
    fixed_accumulator_ -= fixed_step_;
    ++steps;
    for (size_t i = 0; i < fixed_updaters_.size(); ++i) {
      prefetch_ahead(fixed_updaters_, i);
      Component* c = fixed_updaters_[i];
      if (runs(c)) {
        acting_ = c;
        c->fixed_update();
      }
    }
    acting_ = nullptr;
    for (System* s : step_systems_[kFixedStep]) s->fixed_step(*this, fixed_step_);
  }
  if (steps == kMaxSteps) fixed_accumulator_ = std::min(fixed_accumulator_, double(fixed_step_));
  if (fixed_accumulator_ < 0) fixed_accumulator_ = 0;
}

void World::run_starts() {
  start_swap_.clear();
  start_swap_.swap(start_queue_);
  for (ComponentId id : start_swap_) {
    Component* c = get(id);
    if (!c) continue;
    c->start_queued_ = false;
    if (c->started_ || c->destroying_) continue;
    if (!c->is_active_and_enabled()) continue;  // it queues again when it is next enabled
    c->started_ = true;
    acting_ = c;
    c->start();
  }
  acting_ = nullptr;
}

// ---- physics events ------------------------------------------------------------------------------

void World::dispatch_trigger(TriggerPhase phase, ObjectId trigger, ObjectId other) {
  SceneObject* a = get(trigger);
  SceneObject* b = get(other);
  if (!a || !b) return;
  const bool stay = phase == TriggerPhase::Stay;
  auto deliver = [&](SceneObject& to, SceneObject& from) {
    // Stay events come every step for every overlapping pair: most objects (movers, bodies) have no
    // listener, and most listeners want only enters and exits. Those cost one read of the object.
    if ((stay ? to.stay_listeners_ : to.trigger_listeners_) == 0) return;
    // Handlers may add and remove components, so the ones to call are picked first and looked up
    // again at their turn. Objects rarely carry more than a few; a step must not allocate for them.
    constexpr size_t kInline = 8;
    ComponentId inline_ids[kInline];
    std::vector<ComponentId> more;
    size_t count = 0;
    for (auto& c : to.components_) {
      if (!(stay ? c->type_->has_trigger_stay : c->type_->has_trigger_hooks)) continue;
      if (count < kInline) inline_ids[count] = c->id_;
      else more.push_back(c->id_);
      ++count;
    }
    for (size_t k = 0; k < count; ++k) {
      Component* c = get(k < kInline ? inline_ids[k] : more[k - kInline]);
      if (!c || !c->is_active_and_enabled()) continue;
      switch (phase) {
        case TriggerPhase::Enter: c->on_trigger_enter(from); break;
        case TriggerPhase::Stay: c->on_trigger_stay(from); break;
        case TriggerPhase::Exit: c->on_trigger_exit(from); break;
      }
    }
  };
  deliver(*a, *b);
  deliver(*b, *a);
}

void World::dispatch_collision(ObjectId a, const Collision& seen_by_a) {
  SceneObject* o = get(a);
  if (!o) return;
  std::vector<ComponentId> ids;
  for (auto& c : o->components_) ids.push_back(c->id_);
  for (ComponentId id : ids) {
    Component* c = get(id);
    if (c && c->is_active_and_enabled()) c->on_collision_begin(seen_by_a);
  }
}

void World::set_foreground(bool foreground) {
  if (app_.foreground() == foreground) return;
  app_.set_foreground(foreground);
  // Handlers may change the hierarchy, which walk() does not allow, so they run after it from a
  // list of ids.
  std::vector<ComponentId> ids;
  walk([&](SceneObject& o) {
    for (auto& c : o.components_) ids.push_back(c->id_);
    return true;
  });
  for (ComponentId id : ids) {
    if (Component* c = get(id); c && c->is_active_and_enabled()) c->on_application_pause(!foreground);
  }
}

// ---- scenes --------------------------------------------------------------------------------------

void World::load_scene(std::string name) {
  if (step_ == Step::Idle) {
    if (Status st = load_scene_now(name); !st) problems_.report(st.message());
    return;
  }
  requested_scene_ = std::move(name);
  scene_requested_ = true;
}

void World::call_outside(const std::function<void()>& fn) {
  if (step_ != Step::Idle) {
    fn();
    return;
  }
  step_ = Step::OutsideCall;
  fn();
  step_ = Step::Idle;
  if (scene_requested_) {
    scene_requested_ = false;
    std::string name = std::move(requested_scene_);
    if (Status st = load_scene_now(name); !st) problems_.report(st.message());
  }
}

Status World::load_scene_now(std::string_view name) {
  if (!source_) return Status::error("no scene source to load \"" + std::string(name) + "\" from");
  std::unique_ptr<SceneBuild> build = source_->begin(*this, name);
  while (!build->advance()) {
  }
  // Checked before change_scene, so a failed load leaves the current scene untouched.
  if (!build->status()) return build->status();
  return change_scene(std::string(name), *build);
}

LoadOperation World::load_scene_async(std::string name) {
  LoadOperation op;
  op.state_ = std::make_shared<LoadOperation::State>();
  op.state_->scene = std::move(name);
  if (!source_) {
    op.state_->done = op.state_->failed = true;
    return op;
  }
  op.state_->build = source_->begin(*this, op.state_->scene);
  // A newer background load replaces one still in flight; only one scene can come next.
  background_ = op.state_;
  return op;
}

void World::advance_background_load() {
  if (!background_ || background_->done) return;
  LoadOperation::State& s = *background_;
  bool finished = s.build->advance();
  s.progress = s.build->progress();
  if (!finished) return;
  s.done = true;
  if (!s.build->status()) {
    s.failed = true;
    problems_.report(s.build->status().message());
    background_.reset();
    return;
  }
  s.progress = 1.0f;
}

void World::clear_scene() {
  for (ObjectId id : roots_) {
    SceneObject* o = get(id);
    if (o && !o->persistent_) mark_destroy(*o);
  }
  // Not left to the end of the frame: scene_unloaded must find the old objects gone.
  flush_destroyed();
  // Sequences and calls of the old scene are gone with their components; pending starts too.
  std::erase_if(start_queue_, [this](ComponentId id) { return get(id) == nullptr; });
}

Status World::change_scene(const std::string& name, SceneBuild& build) {
  // Mid-frame, the components of the scene (the caller's among them) would go while they run.
  assert((step_ == Step::Idle || step_ == Step::EndOfFrame) &&
         "load_scene_now during a frame or a call_outside: use load_scene, which takes effect at the end of the frame");
  clear_scene();
  for (System* s : step_systems_[kSceneUnloaded]) s->scene_unloaded(*this);
  scene_name_ = name;
  begin_construction();
  Status st = build.instantiate(*this);
  end_construction();
  for (System* s : step_systems_[kSceneLoaded]) s->scene_loaded(*this);
  return st;
}

}  // namespace fd

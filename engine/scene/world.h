#pragma once
// The scene host: it owns every scene object and component, runs the frame loop, keeps time, runs
// timed sequences and delayed calls, and changes scenes. One frame, in this order:
//   1 input            systems' begin_frame (devices turn into this frame's axes and edges)
//   2 physics          for each fixed step (0.02 s unless WorldOptions says otherwise) of accumulated
//                      scaled time: fixed_update of the components, then the systems' fixed_step
//                      (the physics world, which reports trigger and collision events back through
//                      dispatch_*)
//   3 first frame      start() of components enabled since the last frame
//   4 update           systems' update (UI input), then the components' update
//   5 sequences        timed sequences whose wait is over resume; due delayed calls run
//   6 late update
//   7 render           systems' render (nothing headless)
//   8 end of frame     destroyed objects and components go; a requested scene change takes effect
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/status.h"
#include "engine/core/vec3.h"
#include "engine/scene/input_state.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/log.h"
#include "engine/scene/problems.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_source.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/type_info.h"
#include "engine/scene/app_state.h"

namespace fd {

class Store;

// An engine facility that takes part in the frame (physics, rendering, audio, ...).
class System {
 public:
  virtual ~System() = default;
  virtual void begin_frame(World&) {}
  virtual void fixed_step(World&, float /*seconds*/) {}
  // Start of step 4, before the components' updates (the UI handles touches here).
  virtual void update(World&) {}
  virtual void render(World&) {}
  // After the old scene's objects are gone and before the new one is created.
  virtual void scene_unloaded(World&) {}
  // After a new scene's objects were created and had their creation calls, before its first frame:
  // the place for work a scene needs once (baking), so that it does not land on a frame.
  virtual void scene_loaded(World&) {}
};

// A background scene load, as the game sees it.
class LoadOperation {
 public:
  float progress() const { return state_ ? state_->progress : 0.0f; }
  // True once the load has finished: the scene replaces the current one at the end of this frame,
  // or the load failed (then failed() tells, and the current scene stays).
  bool done() const { return state_ && state_->done; }
  bool failed() const { return state_ && state_->failed; }
  bool valid() const { return bool(state_); }

 private:
  friend class World;
  struct State {
    std::string scene;
    std::unique_ptr<SceneBuild> build;
    float progress = 0;
    bool done = false;
    bool failed = false;
  };
  std::shared_ptr<State> state_;
};

struct WorldOptions {
  uint64_t seed = 5489u;
  // Scaled seconds of one physics step. The game keeps the default; a benchmark that must match
  // another engine's 60 Hz physics frame for frame sets 1/60.
  float fixed_step = FrameTime::kFixedStep;
  // The persistent store of named integers, not owned: it must outlive the world. The app hands in
  // the player's store; tests and tools hand in one held in memory, so they never write the player's
  // progress by accident. A world whose components never use the store may have none.
  Store* store = nullptr;
};

class World {
 public:
  explicit World(const TypeRegistry& registry, WorldOptions options = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  const TypeRegistry& registry() const { return registry_; }

  // ---- objects ----
  // Creates an active object (a root when parent is null).
  SceneObject& create_object(std::string name, ObjectId parent = {});
  SceneObject* get(ObjectId id) const;
  SceneObject* get(ObjectRef ref) const { return get(ref.id); }
  Component* get(ComponentId id) const;
  template <class T>
  T* get(Ref<T> ref) const { return dynamic_cast<T*>(get(ref.id)); }
  // Root objects in scene order (objects that survive scene changes included).
  const std::vector<ObjectId>& roots() const { return roots_; }
  // Deferred to the end of the frame: the object and its subtree, or one component.
  void destroy(ObjectId id);
  void destroy(Component& component);
  // The object (made a root if it is not) is kept when scenes change.
  void keep_across_scenes(ObjectId id);
  // Copies an object template and its subtree, components and field values; references inside the
  // subtree point at the copies. The copy is active when the template is.
  ObjectId instantiate(ObjectId original, Vec3 position, Quat rotation, ObjectId parent = {});

  // First object, depth first in scene order, with a component of type T; active ones only unless
  // include_inactive.
  template <class T>
  T* find_first(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_all(bool include_inactive = false) const;
  SceneObject* find_with_tag(std::string_view tag) const;  // active objects only
  // Visits every object depth first in scene order; return false from fn to stop.
  template <class Fn>
  void walk(Fn&& fn) const;

  // ---- time ----
  const FrameTime& time() const { return time_; }
  float time_scale() const { return time_.time_scale; }
  void set_time_scale(float scale);
  float fixed_step() const { return fixed_step_; }  // scaled seconds of one physics step

  // ---- the frame ----
  // Runs one frame of `real_seconds` of real time (clamped to FrameTime::kMaxFrameTime).
  void frame(float real_seconds);
  // The step now in progress (for assertions and diagnostics).
  enum class Step { Idle, Input, Physics, FirstFrame, Update, Sequences, LateUpdate, Render, EndOfFrame, OutsideCall };
  Step step() const { return step_; }

  // ---- scenes ----
  void set_scene_source(SceneSource* source) { source_ = source; }
  const std::string& scene_name() const { return scene_name_; }
  // Immediate load: takes effect at the end of this frame (or at once between frames, but after the
  // call_outside of the moment has returned).
  void load_scene(std::string name);
  // Runs an operation from outside the frame (the console's `call`, a test pressing a button) so
  // that a scene change it asks for waits until it has returned: the scene must not be replaced, and
  // the calling component destroyed, while its own operation is still running.
  void call_outside(const std::function<void()>& fn);
  // Between frames only: replaces the scene now; returns after the new scene's creation calls.
  Status load_scene_now(std::string_view name);
  // Background load: progresses a share per frame; replaces the scene at the end of the frame in
  // which it is done.
  LoadOperation load_scene_async(std::string name);

  // While constructing (scene loading, templates), creation and enable calls wait; end_construction
  // runs them for the new objects in scene order.
  void begin_construction() { ++constructing_; }
  void end_construction();
  bool constructing() const { return constructing_ > 0; }

  // ---- physics events (from the physics system, after each step) ----
  enum class TriggerPhase { Enter, Stay, Exit };
  void dispatch_trigger(TriggerPhase phase, ObjectId trigger, ObjectId other);
  void dispatch_collision(ObjectId a, const Collision& seen_by_a);

  // ---- application ----
  void set_foreground(bool foreground);  // tells every component (on_application_pause)

  // ---- services ----
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  // Where bad authored data and failed expected operations are reported (standard error unless the
  // app or a test points it elsewhere).
  Problems& problems() const { return problems_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  AppState& app() { return app_; }
  // The persistent store of named integers (WorldOptions::store; asserts when there is none).
  Store& store() const;
  bool has_store() const { return store_ != nullptr; }

  template <class S>
  S* system() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    }
    return nullptr;
  }
  System& add_system(std::unique_ptr<System> system);

  size_t object_count() const { return live_objects_; }

 private:
  friend class SceneObject;
  friend class Component;
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };

  Component& attach(SceneObject& object, std::unique_ptr<Component> component, const TypeInfo& type);
  // Lifecycle of one object's components after it became active / inactive in the hierarchy.
  void activated(SceneObject& object);
  void deactivated(SceneObject& object);
  void component_enabled(Component& c);
  void component_disabled(Component& c);
  void create_and_enable(Component& c);
  void remove_root(ObjectId id);
  void mark_destroy(SceneObject& object);
  void destroy_now(SceneObject& object);
  void destroy_component_now(Component& c);
  void flush_destroyed();
  void compact_step_lists();
  void run_fixed_steps();
  void run_starts();
  void advance_background_load();
  Status change_scene(const std::string& name, SceneBuild& build);
  static bool runs(const Component* c);
  void clear_scene();
  void run_construction_queue();

  const TypeRegistry& registry_;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> free_objects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> free_components_;
  std::vector<ObjectId> roots_;
  size_t live_objects_ = 0;

  // Components with work in each step, in the order they were attached; destroyed entries are nulled
  // and squeezed out at the end of the frame.
  std::vector<Component*> updaters_, late_updaters_, fixed_updaters_;
  bool step_lists_dirty_ = false;
  std::vector<ComponentId> start_queue_, start_swap_;
  std::vector<ObjectId> destroy_queue_;
  std::vector<Component*> component_destroy_queue_;
  std::vector<ObjectId> constructed_;
  int constructing_ = 0;

  FrameTime time_;
  double fixed_accumulator_ = 0;
  float fixed_step_ = FrameTime::kFixedStep;
  Step step_ = Step::Idle;
  Scheduler scheduler_;
  Random random_;
  Log log_;
  mutable Problems problems_;
  InputState input_;
  AppState app_;
  std::vector<std::unique_ptr<System>> systems_;
  Store* store_ = nullptr;

  SceneSource* source_ = nullptr;
  std::string scene_name_;
  std::string requested_scene_;
  bool scene_requested_ = false;
  std::shared_ptr<LoadOperation::State> background_;
};

template <class Fn>
void World::walk(Fn&& fn) const {
  // Explicit stack: scene trees can be deep, and fn may not touch the hierarchy.
  std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = get(stack.back());
    stack.pop_back();
    if (!o) continue;
    if (!fn(*o)) return;
    const auto& ch = o->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

template <class T>
T* World::find_first(bool include_inactive) const {
  T* found = nullptr;
  walk([&](SceneObject& o) {
    if (o.destroy_pending() || (!include_inactive && !o.active_in_hierarchy())) return true;
    found = o.get<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> World::find_all(bool include_inactive) const {
  std::vector<T*> out;
  walk([&](SceneObject& o) {
    if (o.destroy_pending() || (!include_inactive && !o.active_in_hierarchy())) return true;
    for (T* t : o.get_all<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* SceneObject::get_in_children(bool include_inactive) const {
  std::vector<const SceneObject*> stack{this};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!include_inactive && !o->active_in_hierarchy()) continue;
    if (T* t = o->get<T>()) return t;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      if (SceneObject* c = world_->get(*it)) stack.push_back(c);
    }
  }
  return nullptr;
}

template <class T>
T* Component::get(Ref<T> ref) const {
  return world_->get(ref);
}

inline SceneObject* Component::get(ObjectRef ref) const { return world_->get(ref); }

template <class T>
T* Component::get_component() const {
  return object_->template get<T>();
}

template <class T>
T& SceneObject::add() {
  return static_cast<T&>(add(world_->registry().of<T>()));
}

}  // namespace fd

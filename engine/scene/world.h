#pragma once
// The scene host: it owns every scene object and component, runs the frame loop, keeps time, runs
// timed sequences and delayed calls, and changes scenes. One frame, in this order (the systems of a
// step run in their SystemSlot order, below, whatever order they were added in):
//   1 input            systems' begin_frame: nav (a bake asked for last frame), audio, touch controls,
//                      ads (callbacks queued for this frame), input devices (this frame's axes);
//                      then the input state makes this frame's edges
//   2 physics          for each fixed step (0.02 s unless WorldOptions says otherwise) of accumulated
//                      scaled time: fixed_update of the components, then the systems' fixed_step
//                      (the physics world, which reports trigger and collision events back through
//                      dispatch_*)
//   3 first frame      start() of components enabled since the last frame
//   4 update           systems' update (nav's crowd, then the UI's touches), then the components' update
//   5 sequences        timed sequences whose wait is over resume; due delayed calls run
//   6 late update
//   7 render           systems' render (the renderer; it draws nothing without a window)
//   8 end of frame     destroyed objects and components go; a requested scene change takes effect
//                      (systems' scene_unloaded: nav, UI, renderer; then scene_loaded: nav)
// Components run in each step in the order they were attached.
//
// What may change while the world walks a container (debug builds assert on the rest, naming the fix):
//   - trigger and collision handlers, first-frame calls, updates, sequences and delayed calls may create,
//     copy (instantiate), reparent, activate, deactivate and destroy objects and add components: those
//     loops hold ids, not references, and a new component first runs in the next frame;
//   - inside World::walk (and so find_first / find_all / find_with_tag) the tree must not change: no
//     create_object, instantiate, set_parent or keep_across_scenes; collect ids, act after the walk;
//   - on_disable and on_destroy must not add components to their own object: add them later (a delayed
//     call, invoke(op, 0), runs in the next frame);
//   - load_scene_now only between frames: during a frame use load_scene, which waits for its end;
//   - add_system only between frames.
// destroy() is always deferred to the end of the frame and is safe anywhere.
#include <array>
#include <cassert>
#include <concepts>
#include <cstdint>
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
#include "engine/scene/iteration_guard.h"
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

// Where a system runs within each step of the frame. Every step runs the systems taking part in it in
// this order; a slot holds at most one system. The order is the one the game has always run in; the
// gaps leave room for a test's or a tool's own system (just_before / just_after a named slot).
enum class SystemSlot : uint16_t {
  Physics = 100,        // fixed_step: steps the bodies, reports trigger and collision events
  Nav = 200,            // begin_frame: bakes asked for; update: the crowd; scene_unloaded / scene_loaded
  Anim = 300,           // takes part in no step (its components animate themselves)
  Audio = 400,          // begin_frame: the sound clock, finished voices, pausing in the background
  Ui = 500,             // update: touches on buttons and sliders; scene_unloaded
  TouchControls = 600,  // begin_frame: the on-screen joystick and buttons (reads the interface's layout)
  Render = 700,         // render; scene_unloaded
  Ads = 800,            // begin_frame: the ad network's callbacks for this frame
  Analytics = 900,      // takes part in no step
  InputDevices = 1000,  // begin_frame: the devices' axes for this frame
};
constexpr SystemSlot just_before(SystemSlot s) { return SystemSlot(uint16_t(s) - 1); }
constexpr SystemSlot just_after(SystemSlot s) { return SystemSlot(uint16_t(s) + 1); }

// An engine facility that takes part in the frame (physics, rendering, audio, ...). Each class says
// where it runs with `static constexpr SystemSlot kFrameSlot = ...;` (derived classes inherit it); the
// steps it takes part in are the hooks it overrides (public overrides only).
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

template <class T>
concept FrameSystem = std::derived_from<T, System> && requires {
  { T::kFrameSlot } -> std::convertible_to<SystemSlot>;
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
  // The scale game time runs at: the time scale, or 0 while the game is held (AppState::held: a page
  // of another app covers it, or the player is away from a scene that stands still then).
  float frame_time_scale() const { return app_.held() ? 0.0f : time_.time_scale; }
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

  // The system of type S (or derived from it; the first added wins); null when there is none. Each
  // type is looked up once, then answered from a cache until a system is added: components ask every
  // step. The cache makes it a main-thread call, like the rest of the world.
  template <class S>
  S* system() const;
  // Between frames only. Constructs a system of type T and places it in the frame by T::kFrameSlot;
  // one system per type and per slot.
  template <FrameSystem T, class... Args>
  T& add_system(Args&&... args);

  size_t object_count() const { return live_objects_; }

  // The component whose first-frame call, step, late step, fixed step or delayed call runs now;
  // null between them. Problems that a write causes name it (a non-finite transform).
  const Component* acting_component() const { return acting_; }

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
  // The steps systems take part in, as bits; which hooks a class overrides.
  enum SystemStep : uint8_t { kBeginFrame, kFixedStep, kUpdate, kRender, kSceneUnloaded, kSceneLoaded, kSystemSteps };
  template <class T>
  static constexpr uint8_t steps_of();
  void place_system(std::unique_ptr<System> system, size_t type_key, SystemSlot slot, uint8_t steps);
  void* find_system(size_t type_key, void* (*cast)(System*)) const;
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
  const Component* acting_ = nullptr;
  Scheduler scheduler_;
  Random random_;
  Log log_;
  mutable Problems problems_;
  InputState input_;
  AppState app_;
  // Systems in the order they were added (lookups and teardown go by it), and per step in slot order.
  std::vector<std::unique_ptr<System>> systems_;
  struct PlacedSystem {
    System* system;
    size_t type_key;
    SystemSlot slot;
    uint8_t steps;
  };
  std::vector<PlacedSystem> placed_;  // sorted by slot
  std::array<std::vector<System*>, kSystemSteps> step_systems_;
  // system<S>(): per type key, whether it was looked up and what was found.
  struct FoundSystem {
    void* system = nullptr;
    bool known = false;
  };
  mutable std::vector<FoundSystem> found_systems_;
  // Walks in progress over the object tree (World::walk), for the debug guard.
  mutable int walking_ = 0;
  Store* store_ = nullptr;

  SceneSource* source_ = nullptr;
  std::string scene_name_;
  std::string requested_scene_;
  bool scene_requested_ = false;
  std::shared_ptr<LoadOperation::State> background_;
};

// A small number per C++ type, for the lookup cache of World::system.
size_t next_system_type_key();
template <class S>
size_t system_type_key() {
  static const size_t key = next_system_type_key();
  return key;
}

template <class S>
S* World::system() const {
  size_t key = system_type_key<S>();
  if (key < found_systems_.size() && found_systems_[key].known) return static_cast<S*>(found_systems_[key].system);
  return static_cast<S*>(find_system(key, [](System* s) -> void* { return dynamic_cast<S*>(s); }));
}

template <class T>
constexpr uint8_t World::steps_of() {
  using Hook = void (System::*)(World&);
  uint8_t steps = 0;
  if (!std::is_same_v<decltype(&T::begin_frame), Hook>) steps |= 1u << kBeginFrame;
  if (!std::is_same_v<decltype(&T::fixed_step), void (System::*)(World&, float)>) steps |= 1u << kFixedStep;
  if (!std::is_same_v<decltype(&T::update), Hook>) steps |= 1u << kUpdate;
  if (!std::is_same_v<decltype(&T::render), Hook>) steps |= 1u << kRender;
  if (!std::is_same_v<decltype(&T::scene_unloaded), Hook>) steps |= 1u << kSceneUnloaded;
  if (!std::is_same_v<decltype(&T::scene_loaded), Hook>) steps |= 1u << kSceneLoaded;
  return steps;
}

template <FrameSystem T, class... Args>
T& World::add_system(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *system;
  place_system(std::move(system), system_type_key<T>(), T::kFrameSlot, steps_of<T>());
  return added;
}

template <class Fn>
void World::walk(Fn&& fn) const {
  // Explicit stack: scene trees can be deep. fn may not change the tree (the guard asserts): an
  // object moved during the walk would be visited twice or never.
  IterationGuard guard(walking_);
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

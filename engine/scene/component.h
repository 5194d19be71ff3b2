#pragma once
// The base of every behaviour attached to a scene object. The world calls the hooks in the frame
// order that every component may rely on (world.h writes down the whole frame, systems included, and
// what may change while the world walks its lists):
//   on_create    once, when the object is first active (at scene load, creation or first activation)
//   on_enable    each time the component becomes enabled on an active object (after on_create)
//   start        once, in the frame after it was first enabled, before any update of that frame
//   fixed_update each physics step (0.02 s of scaled time), before the world steps
//   update       every frame; late_update every frame after every update and the sequences
//   on_trigger_* / on_collision_begin  after a physics step, with the other object
//   on_disable   when it stops being enabled-and-active; on_destroy when it goes (end of frame)
// Only active, enabled, started components get update, late_update, fixed_update and physics events.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/handle.h"
#include "engine/scene/packed_alloc.h"
#include "engine/scene/refs.h"
#include "engine/scene/routine.h"

namespace fd {

class SceneObject;
class World;
struct TypeInfo;

// What a solid contact reports to both objects.
struct Collision {
  ObjectId other;
  std::string other_tag;
  Vec3 point;
  Vec3 normal;
  Vec3 relative_velocity;
};

class Component {
 public:
  FD_PACKED_ALLOCATION
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool is_active_and_enabled() const;

  SceneObject& object() const { return *object_; }
  World& world() const { return *world_; }
  ComponentId id() const { return id_; }
  const TypeInfo& type() const { return *type_; }

  // Timed sequences belong to the component that starts them. Starting one on an inactive object is
  // refused (logged, null id), as it would be stopped at once.
  RoutineId start_routine(Routine routine);
  void stop_routine(RoutineId id);
  void stop_all_routines();

  // Delayed call of one of this class's operations without argument, by its registered name. An
  // unknown name is a programmer error. Runs even while the component is disabled or its object is
  // inactive; only destroying the component cancels it.
  void invoke(std::string_view op, float seconds);
  void cancel_invoke(std::string_view op = {});  // empty: every pending call of this component
  bool is_invoking(std::string_view op = {}) const;

  // Lookups through the world; a destroyed or never-set target gives null.
  template <class T>
  T* get(Ref<T> ref) const;
  SceneObject* get(ObjectRef ref) const;
  template <class T>
  T* get_component() const;  // first component of type T on this object
  // Makes the referenced objects active or inactive, in list order; null or gone ones are skipped.
  void set_active(ObjectRef ref, bool active) const;
  void set_active(const std::vector<ObjectRef>& refs, bool active) const;

  // Reports bad authored data on this component through the world's problems, as
  // "<object path>: <Type>: <text>", once per component and text.
  void report_problem(std::string_view text) const;

  // ---- hooks: public so that the registry can tell which ones a class overrides -----------------
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_trigger_enter(SceneObject& /*other*/) {}
  virtual void on_trigger_stay(SceneObject& /*other*/) {}
  virtual void on_trigger_exit(SceneObject& /*other*/) {}
  virtual void on_collision_begin(const Collision& /*hit*/) {}
  virtual void on_application_pause(bool /*paused*/) {}
  virtual void on_destroy() {}

 private:
  friend class World;
  friend class SceneObject;
  World* world_ = nullptr;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  ComponentId id_;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the world.
  bool created_ = false;     // on_create ran
  bool started_ = false;     // start ran
  bool enable_seen_ = false; // on_enable ran and on_disable has not
  bool start_queued_ = false;
  bool destroying_ = false;  // destroy requested; goes at the end of the frame
};

}  // namespace fd

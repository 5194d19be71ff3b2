#pragma once
// Private to engine/physics: what the physics world keeps between steps. Everything that outlives a
// step names scene objects and components by handle; entries named by index carry a serial number
// that is never reused, so an index whose entry was removed and remade is told apart.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/internal/dynamics_space.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/internal/trigger_space.h"

namespace fd {
class CharacterMover;
}

namespace fd {

constexpr uint32_t kNoIndex = UINT32_MAX;

struct PhysicsWorld::State {
  // A collider's fields as last read, to tell cheaply whether anything changed since.
  struct ColliderFields {
    std::string shape, mesh;
    bool trigger = false;
    Vec3 center, size, scale;
    float radius = 0, height = 0;
    const TriangleMesh* triangles = nullptr;
    bool operator==(const ColliderFields&) const = default;
  };
  // A rigid body's fields as last read.
  struct BodyFields {
    float mass = 0, drag = 0, angular_drag = 0;
    bool kinematic = false, gravity = false, freeze = false;
    bool operator==(const BodyFields&) const = default;
  };
  // One collider of an actor, as last built.
  struct ColliderEntry {
    ComponentId id;
    ColliderFields seen;
    bool seen_once = false;
    bool trigger = false;
    bool valid = false;  // its fields make a shape
    ShapeDesc shape;
    uint32_t trigger_index = kNoIndex;  // its entry in triggers while it is a trigger volume
  };
  enum class Solid : uint8_t { None, Static, Body, Mover };
  // Everything physical on one scene object.
  struct Actor {
    bool live = false;
    ObjectId object;
    uint64_t serial = 0;
    std::vector<ColliderEntry> colliders;  // enabled ones, in the order they joined
    ComponentId body, mover;
    Solid solid = Solid::None;
    DynamicsSpace::Handle solid_handle = 0;
    std::vector<ShapeDesc> solid_shapes;  // what solid_handle was built from
    ShapeDesc mover_shape;
    BodySettings settings;
    BodyFields body_seen;
    TriggerSpace::Handle proxy = 0;  // its stand-in for triggers to detect, while it is a body
    uint64_t proxy_serial = 0;
    Pose pose;  // of the object, as the dynamics space last had it
    Vec3 scale = Vec3::one();
    Pose space_pose;  // as the trigger space last had it
    bool space_pose_set = false;
    Vec3 pulled_velocity, pulled_angular;  // as written to the RigidBody after the last step
    Vec3 step_velocity;                    // at the start of this step
    // Where the object and its first collider and body were when last looked up: only ever
    // prefetched, never read through (the handles above are the truth), so a stale one costs
    // nothing but a wasted fetch.
    const void* seen_object = nullptr;
    const void* seen_collider = nullptr;
    const void* seen_body = nullptr;
  };
  struct TriggerEntry {
    bool live = false;
    uint32_t actor = kNoIndex;
    ComponentId collider;
    uint64_t serial = 0;
    TriggerSpace::Handle handle = 0;
  };
  struct Overlap {
    uint64_t trigger_serial = 0, body_serial = 0;
    uint32_t trigger = 0, actor = 0;  // indices of the trigger entry and of the body's actor
    ObjectId trigger_object, body_object;
    bool operator<(const Overlap& o) const {
      return trigger_serial != o.trigger_serial ? trigger_serial < o.trigger_serial : body_serial < o.body_serial;
    }
    bool same_pair(const Overlap& o) const { return trigger_serial == o.trigger_serial && body_serial == o.body_serial; }
  };
  struct Touch {
    uint64_t serial_a = 0, serial_b = 0;  // serial_a < serial_b
    uint32_t actor_a = 0, actor_b = 0;
    Vec3 point, normal;  // normal out of b towards a
    bool operator<(const Touch& o) const {
      return serial_a != o.serial_a ? serial_a < o.serial_a : serial_b < o.serial_b;
    }
  };
  struct TriggerEvent {
    World::TriggerPhase phase;
    Overlap pair;
  };
  // Wheels waiting for (or carrying) the body of one object.
  struct Vehicle {
    ObjectId object;
    VehicleSettings settings;
    VehicleControls controls;
    VehicleState state;
    bool retune = false;  // settings changed since the wheels were built
  };

  World* world = nullptr;
  DynamicsSpace dynamics;
  TriggerSpace triggers_space;
  Vec3 gravity = kDefaultGravity;
  MeshSource mesh_source;
  uint64_t next_serial = 1;

  std::vector<Actor> actors;
  std::vector<uint32_t> free_actors;
  std::unordered_map<ObjectId, uint32_t> actor_of;
  std::vector<TriggerEntry> triggers;
  std::vector<uint32_t> free_triggers;
  std::vector<Vehicle> vehicles;  // in the order they were set, so that runs repeat exactly

  std::vector<Overlap> overlaps;  // of the last step, sorted
  std::vector<Touch> touching;    // of the last step, sorted
  std::vector<TriggerEvent> trigger_events;
  std::vector<Touch> new_touches;
  // Scratch space kept to avoid allocating every step.
  std::vector<std::pair<uint32_t, uint32_t>> pair_scratch;
  std::vector<Overlap> overlap_scratch;
  std::vector<SolidContact> contact_scratch;
  std::vector<Touch> touch_scratch;

  // Queries refresh transforms once per step of each frame.
  uint64_t synced_frame = 0;
  World::Step synced_step = World::Step::Idle;

  Actor* actor_at(uint32_t index) { return index < actors.size() && actors[index].live ? &actors[index] : nullptr; }
  bool trigger_alive(const Overlap& o) const {
    return o.trigger < triggers.size() && triggers[o.trigger].live && triggers[o.trigger].serial == o.trigger_serial;
  }
  bool body_alive(const Overlap& o) const {
    return o.actor < actors.size() && actors[o.actor].live && actors[o.actor].proxy_serial == o.body_serial;
  }
  bool object_gone(ObjectId id) const {
    SceneObject* o = world->get(id);
    return !o || o->destroy_pending();
  }

  // Registration and building (physics_world.cpp).
  uint32_t actor_for(SceneObject& object);
  void release_if_empty(uint32_t index);
  void build_solid(uint32_t index);
  void remove_solid(Actor& a);
  void set_trigger(uint32_t index, ColliderEntry& c);
  void clear_trigger(ColliderEntry& c);
  bool refresh_collider(ColliderEntry& c, Vec3 scale);
  // Brings one actor up to date with its object and components: rebuilds what changed shape or
  // kind, moves what moved. Returns false when the actor is waiting to be destroyed. `before_step`:
  // the step follows at once (see DynamicsSpace::set_pose).
  bool sync_actor(uint32_t index, bool before_step = false);
  Pose solid_pose(const Actor& a) const;
  static ShapeDesc mover_shape_of(CharacterMover& m, Vec3 object_scale);
  Pose proxy_pose(const Actor& a) const;
  // Whether the step itself moves the actor (a dynamic body), so that it joins the trigger space's
  // picture after the step rather than before.
  bool moved_by_step(const Actor& a) const;
  // Tells the trigger space where the actor's stand-in and triggers are, when they moved.
  void move_in_trigger_space(Actor& a);
  // Asks for the memory the step reads for the actor `ahead` places after `index`, so that it
  // arrives while the actors before it are worked on (see physics_step.cpp).
  void prefetch_actor(uint32_t index) const;
};

}  // namespace fd

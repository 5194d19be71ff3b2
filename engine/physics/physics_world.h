#pragma once
// The physics system. Each fixed step it takes the transforms of physics objects as game code left
// them (teleports included), steps the simulation once, writes the rigid bodies' new transforms and
// velocities back, and then reports, in this order, trigger enter/stay/exit and collision-begin
// events through World::dispatch_trigger and World::dispatch_collision.
//
// Colliders, rigid bodies and character movers take part while they are enabled on an active
// object: they join in on_enable and leave in on_disable, so the PhysicsWorld must be added to the
// world before the objects that use it are enabled. A RigidBody's shape is the solid colliders of its
// own object (not of its children). An object with both a CharacterMover and a RigidBody is a mover;
// the body then takes no part.
//
// Trigger rules:
//   - A trigger detects bodies: objects with an enabled RigidBody and at least one solid collider,
//     or with a CharacterMover. It never detects other triggers, static colliders or its own object.
//     Overlap is exact, shape against shape; touching is not overlapping. A body's mesh colliders
//     (kinematic bodies may have them) are not seen by triggers; its other colliders are.
//   - Enter comes in the first step a body overlaps it, stay in every later step it still does, exit
//     in the first step it no longer does. Events of one step go out ordered by when the trigger
//     and then the body joined physics, so runs repeat exactly.
//   - A trigger or a body that leaves physics (collider or body disabled, object made inactive or
//     destroyed) ends its overlaps silently: no exit to anyone. Joining again inside a volume gives an
//     enter. An object waiting to be destroyed gives and gets no events at all.
// Collision-begin: once per pair of objects when their solid shapes first touch (within 1 cm), with at
// least one of them a rigid body (a mover walking into a wall is not a collision); each object sees
// the other, its tag, the contact point, the normal out of the other's surface and its own velocity
// minus the other's from before the step. The pair may begin again after it has come apart.
//
// Queries (line tests, mover sweeps) see every object where it was at the first query of the current
// step of the frame (between frames: at every query), and each mover wherever its moves left it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/vec3.h"
#include "engine/physics/internal/triangle_mesh.h"
#include "engine/physics/vehicle.h"
#include "engine/scene/world.h"

namespace fd {

class CharacterMover;
class Collider;
class RigidBody;
struct SolidHit;

// The first solid surface a line test met.
struct LineHit {
  Vec3 point;
  Vec3 normal;         // unit, out of the surface
  float distance = 0;  // metres from the line's start
  ObjectId object;     // carrying the collider (or mover) that was hit
  std::string tag;     // of that object
};

class PhysicsWorld : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Physics;
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
  // Named triangle meshes for mesh colliders (the renderer's primitive meshes, by name); null when
  // there is no mesh of that name.
  using MeshSource = std::function<std::shared_ptr<const TriangleMesh>(std::string_view name)>;

  PhysicsWorld();
  ~PhysicsWorld() override;

  Vec3 gravity() const;  // m/s², world axes
  void set_gravity(Vec3 gravity);
  void set_mesh_source(MeshSource source);

  // The first solid collider on the segment from `from` to `to` (triggers are not solid); `ignore`
  // names an object the line passes through (its caster, say).
  std::optional<LineHit> line_test(Vec3 from, Vec3 to, ObjectId ignore = {}) const;
  // An object whose solid colliders a ball of `radius` metres at `centre` sinks into (touching is
  // not sinking), other than `ignore`; nothing when the ball is free. Triggers are not solid.
  std::optional<ObjectId> sphere_test(Vec3 centre, float radius, ObjectId ignore = {}) const;

  // ---- vehicles: wheels that carry an object's RigidBody and drive it (engine/physics/vehicle.h) ----
  // The wheels work while the body takes part as a dynamic body. While it is kinematic, disabled or
  // inactive they wait (a kinematic body goes only where its transform is put), and they are back
  // under it from the first step it is dynamic again. Setting other settings rebuilds the wheels.
  void set_vehicle(ObjectId object, const VehicleSettings& settings);
  void remove_vehicle(ObjectId object);
  // Held from step to step until changed; ignored for an object without a vehicle.
  void set_vehicle_controls(ObjectId object, const VehicleControls& controls);
  // The wheels after the last step; null for an object without a vehicle.
  const VehicleState* vehicle_state(ObjectId object) const;

  // Sizes of what takes part, for diagnostics and benchmarks.
  struct Counts {
    size_t objects = 0, triggers = 0, bodies = 0, overlaps = 0;
  };
  Counts counts() const;

  void fixed_step(World& world, float seconds) override;

  struct State;  // engine/physics/physics_state.h, private to engine/physics

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterMover;
  friend class MoveSolver;

  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  void add(CharacterMover& m);
  void remove(CharacterMover& m);
  // Support for CharacterMover::move: the capsule's centre now, its sweeps and its way out of overlaps.
  bool mover_centre(const CharacterMover& m, Vec3& centre, float& half_height) const;
  bool mover_sweep(const CharacterMover& m, Vec3 from, Vec3 to, SolidHit& hit) const;
  Vec3 mover_penetration(const CharacterMover& m, Vec3 centre) const;
  void place_mover(CharacterMover& m, Vec3 centre) const;

  // Step parts (physics_step.cpp) and events (physics_events.cpp).
  void sync_for_query() const;
  void push_bodies();
  void pull_bodies();
  void collect_trigger_events();
  void collect_collision_events();
  void dispatch_events();
  // Vehicles (physics_vehicles.cpp): wheels under the bodies that can have them, then their state.
  void push_vehicles();
  void pull_vehicles();

  std::unique_ptr<State> state_;
};

// The physics world's line test, or nothing when the world has no physics.
std::optional<LineHit> line_test(const World& world, Vec3 from, Vec3 to, ObjectId ignore = {});
// The physics world's sphere test, or nothing when the world has no physics.
std::optional<ObjectId> sphere_test(const World& world, Vec3 centre, float radius, ObjectId ignore = {});
// The physics world's gravity, or the default one when the world has no physics.
Vec3 gravity(const World& world);

}  // namespace fd

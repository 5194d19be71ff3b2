// Questions game code asks between steps: line tests, and a character mover's sweeps.
#include "engine/physics/character_mover.h"
#include "engine/physics/internal/physics_state.h"
#include "engine/physics/physics_world.h"

namespace fd {

// Outside a step (Idle) every call brings all live actors up to date. Within a step only the first
// query of that step and frame does so, and later ones reuse its result, so an object moved by
// hand in between keeps its old place for them.
void PhysicsWorld::sync_for_query() const {
  State& s = *state_;
  if (!s.world) return;
  World::Step step = s.world->step();
  uint64_t frame = s.world->time().frame;
  if (step != World::Step::Idle && step == s.synced_step && frame == s.synced_frame) return;
  for (uint32_t i = 0; i < s.actors.size(); ++i) {
    if (s.actors[i].live) s.sync_actor(i);
  }
  s.synced_step = step;
  s.synced_frame = frame;
}

std::optional<LineHit> PhysicsWorld::line_test(Vec3 from, Vec3 to, ObjectId ignore) const {
  State& s = *state_;
  if (!s.world) return std::nullopt;
  sync_for_query();
  std::optional<uint32_t> ignore_key;
  // Keys in the dynamics space are actor indices. A null `ignore`, or an object with no actor,
  // leaves the key empty and nothing is passed through.
  if (auto it = s.actor_of.find(ignore); ignore && it != s.actor_of.end()) ignore_key = it->second;
  std::optional<SolidHit> hit = s.dynamics.line(from, to, ignore_key);
  if (!hit) return std::nullopt;
  const State::Actor* a = s.actor_at(hit->key);
  SceneObject* o = a ? s.world->get(a->object) : nullptr;
  if (!o) return std::nullopt;
  // The fraction becomes metres along the segment: 0.25 of an 8 m line gives 2.
  return LineHit{hit->point, hit->normal, hit->fraction * distance(from, to), o->id(), o->tag()};
}

std::optional<ObjectId> PhysicsWorld::sphere_test(Vec3 centre, float radius, ObjectId ignore) const {
  State& s = *state_;
  if (!s.world || radius <= 0) return std::nullopt;
  sync_for_query();
  std::optional<uint32_t> ignore_key;
  if (auto it = s.actor_of.find(ignore); ignore && it != s.actor_of.end()) ignore_key = it->second;
  std::optional<uint32_t> key = s.dynamics.sphere_overlap(centre, radius, ignore_key);
  if (!key) return std::nullopt;
  const State::Actor* a = s.actor_at(*key);
  if (!a || !s.world->get(a->object)) return std::nullopt;
  return a->object;
}

// Syncs this one actor even if the step's shared refresh has already run, and only then looks at
// what it was built as, since syncing may rebuild it. False means the outputs were not written.
bool PhysicsWorld::mover_centre(const CharacterMover& m, Vec3& centre, float& half_height) const {
  State& s = *state_;
  auto it = s.actor_of.find(m.object().id());
  if (it == s.actor_of.end() || s.actors[it->second].mover != m.id()) return false;
  if (!s.sync_actor(it->second)) return false;
  const State::Actor& a = s.actors[it->second];
  if (a.solid != State::Solid::Mover) return false;
  centre = s.solid_pose(a).position;
  half_height = a.mover_shape.height / 2;
  return true;
}

bool PhysicsWorld::mover_sweep(const CharacterMover& m, Vec3 from, Vec3 to, SolidHit& hit) const {
  State& s = *state_;
  sync_for_query();
  // `at` throws for an object without an actor, so the mover must already be registered, which a
  // true result from mover_centre establishes.
  const State::Actor& a = s.actors[s.actor_of.at(m.object().id())];
  std::optional<SolidHit> h = s.dynamics.sweep(a.solid_handle, from, to);
  if (h) hit = *h;
  return h.has_value();
}

// Does no sync of its own, and leaves the capsule at `centre` in the dynamics space; place_mover
// then settles where it stays.
Vec3 PhysicsWorld::mover_penetration(const CharacterMover& m, Vec3 centre) const {
  State& s = *state_;
  const State::Actor& a = s.actors[s.actor_of.at(m.object().id())];
  return s.dynamics.penetration(a.solid_handle, centre);
}

void PhysicsWorld::place_mover(CharacterMover& m, Vec3 centre) const {
  State& s = *state_;
  State::Actor& a = s.actors[s.actor_of.at(m.object().id())];
  SceneObject& o = m.object();
  // The capsule's centre is offset from the object's origin by the turned shape center. Unrotated,
  // with center (0, 1, 0), a capsule at (5, 3, 0) puts the object at (5, 2, 0).
  o.set_position(centre - a.pose.rotation.rotate(a.mover_shape.center));
  // Read back from the object and stored before the capsule is placed, so that the record, the
  // object and the dynamics space agree.
  a.pose = {o.position(), o.rotation()};
  s.dynamics.set_pose(a.solid_handle, s.solid_pose(a));
}

std::optional<LineHit> line_test(const World& world, Vec3 from, Vec3 to, ObjectId ignore) {
  const PhysicsWorld* physics = world.system<PhysicsWorld>();
  return physics ? physics->line_test(from, to, ignore) : std::nullopt;
}

std::optional<ObjectId> sphere_test(const World& world, Vec3 centre, float radius, ObjectId ignore) {
  const PhysicsWorld* physics = world.system<PhysicsWorld>();
  return physics ? physics->sphere_test(centre, radius, ignore) : std::nullopt;
}

// A world without a physics system still gets the default gravity.
Vec3 gravity(const World& world) {
  const PhysicsWorld* physics = world.system<PhysicsWorld>();
  return physics ? physics->gravity() : PhysicsWorld::kDefaultGravity;
}

}  // namespace fd

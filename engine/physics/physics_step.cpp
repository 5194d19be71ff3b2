// One fixed step: transforms in, simulate, transforms out, then what overlaps and what touches.
#include <cassert>

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace fd {

void PhysicsWorld::fixed_step(World& world, float seconds) {
  State& s = *state_;
  assert((!s.world || s.world == &world) && "one physics world per world");
  s.world = &world;
  push_bodies();
  push_vehicles();
  s.dynamics.step(seconds);
  pull_bodies();
  pull_vehicles();
  collect_trigger_events();
  collect_collision_events();
  s.synced_frame = world.time().frame;
  s.synced_step = world.step();
  dispatch_events();
}

// Game code may have moved anything, changed any field, or pushed any body since the last step.
// The trigger space hears of each actor here too, while its memory is at hand, except of the bodies
// the step moves: pull_bodies tells it of those.
// With thousands of actors their objects, components and trigger-space entries are more than the
// caches hold, and each sits wherever it was allocated: read one actor after another, every one of
// them is a wait for memory, and the waits grow faster than the count. Asked for this many actors
// ahead, they arrive while the actors before them are worked on.
constexpr uint32_t kAhead = 6;

namespace {
// Every line of `bytes` at `at`: the fields compared each step are spread over a component's lines.
void prefetch_all(const void* at, size_t bytes) {
  const char* p = static_cast<const char*>(at);
  for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(p + k);
  __builtin_prefetch(p + bytes - 1);
}
}  // namespace

void PhysicsWorld::State::prefetch_actor(uint32_t index) const {
  if (index >= actors.size()) return;
  const Actor& a = actors[index];
  if (!a.live) return;
  if (a.seen_object) {
    // Its flags, transform and scale share the object's first line.
    __builtin_prefetch(a.seen_object);
    __builtin_prefetch(static_cast<const char*>(a.seen_object) + SceneObject::kHotBytes - 1);
  }
  if (a.seen_collider) prefetch_all(a.seen_collider, sizeof(Collider));
  if (a.seen_body) prefetch_all(a.seen_body, sizeof(RigidBody));
  if (!a.colliders.empty()) prefetch_all(a.colliders.data(), sizeof(ColliderEntry));
  if (a.proxy) triggers_space.prefetch(a.proxy);
}

void PhysicsWorld::push_bodies() {
  State& s = *state_;
  for (uint32_t i = 0; i < s.actors.size(); ++i) {
    s.prefetch_actor(i + kAhead);
    if (!s.actors[i].live) continue;
    bool present = s.sync_actor(i, true);
    State::Actor& a = s.actors[i];
    if (!present || !s.moved_by_step(a)) s.move_in_trigger_space(a);
    if (!present) continue;
    if (a.solid == State::Solid::Mover) {
      a.step_velocity = static_cast<CharacterMover*>(s.world->get(a.mover))->velocity;
      continue;
    }
    a.step_velocity = Vec3::zero();
    if (a.solid != State::Solid::Body) continue;
    auto* rb = static_cast<RigidBody*>(s.world->get(a.body));
    if (!a.settings.kinematic) {
      // The fields are what Bullet had after the last step unless someone wrote them since.
      if (rb->velocity != a.pulled_velocity || rb->angular_velocity != a.pulled_angular) {
        s.dynamics.set_velocity(a.solid_handle, rb->velocity, rb->angular_velocity);
      }
      s.dynamics.apply(a.solid_handle, rb->force_, rb->torque_, rb->impulse_, rb->angular_impulse_);
      a.step_velocity = rb->velocity;
    }
    rb->force_ = rb->torque_ = rb->impulse_ = rb->angular_impulse_ = Vec3::zero();
  }
}

void PhysicsWorld::pull_bodies() {
  State& s = *state_;
  for (uint32_t i = 0; i < s.actors.size(); ++i) {
    State::Actor& a = s.actors[i];
    if (i + kAhead < s.actors.size()) {
      const State::Actor& next = s.actors[i + kAhead];
      if (next.seen_object) __builtin_prefetch(next.seen_object);
      if (next.seen_body) prefetch_all(next.seen_body, sizeof(RigidBody));
    }
    if (!a.live || a.solid != State::Solid::Body) continue;
    SceneObject* o = s.world->get(a.object);
    if (!o || o->destroy_pending()) {
      if (s.moved_by_step(a)) s.move_in_trigger_space(a);
      continue;
    }
    auto* rb = static_cast<RigidBody*>(s.world->get(a.body));
    if (!a.settings.kinematic) {
      Pose p = s.dynamics.pose(a.solid_handle);
      o->set_position(p.position);
      o->set_rotation(p.rotation);
      // Read back, so that the next step sees exactly this and does not mistake rounding for a teleport.
      a.pose = {o->position(), o->rotation()};
    }
    rb->velocity = a.pulled_velocity = s.dynamics.velocity(a.solid_handle);
    rb->angular_velocity = a.pulled_angular = s.dynamics.angular_velocity(a.solid_handle);
    if (a.settings.kinematic) a.step_velocity = rb->velocity;
    if (s.moved_by_step(a)) s.move_in_trigger_space(a);
  }
}

bool PhysicsWorld::State::moved_by_step(const Actor& a) const {
  return a.solid == Solid::Body && !a.settings.kinematic;
}

void PhysicsWorld::State::move_in_trigger_space(Actor& a) {
  if (a.space_pose_set && a.pose == a.space_pose) return;
  if (a.proxy) triggers_space.set_pose(a.proxy, proxy_pose(a));
  for (const ColliderEntry& c : a.colliders) {
    if (c.trigger_index != kNoIndex) triggers_space.set_pose(triggers[c.trigger_index].handle, a.pose);
  }
  a.space_pose = a.pose;
  a.space_pose_set = true;
}

}  // namespace fd

// One fixed step: transforms in, simulate, transforms out, then what overlaps and what touches.
#include <cassert>

#include "engine/physics/character_mover.h"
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
  move_trigger_space();
  collect_trigger_events();
  collect_collision_events();
  s.synced_frame = world.time().frame;
  s.synced_step = world.step();
  dispatch_events();
}

// Game code may have moved anything, changed any field, or pushed any body since the last step.
void PhysicsWorld::push_bodies() {
  State& s = *state_;
  for (uint32_t i = 0; i < s.actors.size(); ++i) {
    if (!s.actors[i].live || !s.sync_actor(i, true)) continue;
    State::Actor& a = s.actors[i];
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
  for (State::Actor& a : s.actors) {
    if (!a.live || a.solid != State::Solid::Body) continue;
    SceneObject* o = s.world->get(a.object);
    if (!o || o->destroy_pending()) continue;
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
  }
}

void PhysicsWorld::move_trigger_space() {
  State& s = *state_;
  for (State::Actor& a : s.actors) {
    if (!a.live || (a.space_pose_set && a.pose == a.space_pose)) continue;
    if (a.proxy) s.triggers_space.set_pose(a.proxy, s.proxy_pose(a));
    for (const State::ColliderEntry& c : a.colliders) {
      if (c.trigger_index != kNoIndex) s.triggers_space.set_pose(s.triggers[c.trigger_index].handle, a.pose);
    }
    a.space_pose = a.pose;
    a.space_pose_set = true;
  }
}

}  // namespace fd

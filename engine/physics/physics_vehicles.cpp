// Vehicles: wheels kept under the bodies that can carry them, step by step.
#include <algorithm>
#include <cassert>

#include "engine/physics/internal/physics_state.h"
#include "engine/physics/physics_world.h"

namespace fd {
namespace {

using State = PhysicsWorld::State;

State::Vehicle* find_vehicle(State& s, ObjectId object) {
  auto it = std::find_if(s.vehicles.begin(), s.vehicles.end(), [&](const State::Vehicle& v) { return v.object == object; });
  return it == s.vehicles.end() ? nullptr : &*it;
}

// The dynamic body the object's wheels can carry, or 0 (none, kinematic, or moved as a mover).
DynamicsSpace::Handle carrier(const State& s, ObjectId object) {
  auto it = s.actor_of.find(object);
  if (it == s.actor_of.end()) return 0;
  const State::Actor& a = s.actors[it->second];
  return a.solid == State::Solid::Body && !a.settings.kinematic ? a.solid_handle : 0;
}

[[maybe_unused]] bool sane(const VehicleSettings& v) {
  return v.wheel_radius > 0 && v.suspension_rest_length > 0 && v.suspension_stiffness > 0 &&
         v.suspension_damping >= 0 && v.friction >= 0 && v.wheel_base >= 0 && v.track_width >= 0;
}

}  // namespace

void PhysicsWorld::set_vehicle(ObjectId object, const VehicleSettings& settings) {
  assert(sane(settings) && "vehicle settings are checked by whoever reads them from authored data");
  State& s = *state_;
  if (State::Vehicle* v = find_vehicle(s, object)) {
    if (v->settings == settings) return;
    v->settings = settings;
    v->retune = true;
    return;
  }
  State::Vehicle v;
  v.object = object;
  v.settings = settings;
  s.vehicles.push_back(v);
}

void PhysicsWorld::remove_vehicle(ObjectId object) {
  State& s = *state_;
  std::erase_if(s.vehicles, [&](const State::Vehicle& v) { return v.object == object; });
  if (DynamicsSpace::Handle body = carrier(s, object)) s.dynamics.remove_vehicle(body);
}

void PhysicsWorld::set_vehicle_controls(ObjectId object, const VehicleControls& controls) {
  if (State::Vehicle* v = find_vehicle(*state_, object)) v->controls = controls;
}

const VehicleState* PhysicsWorld::vehicle_state(ObjectId object) const {
  State::Vehicle* v = find_vehicle(*state_, object);
  return v ? &v->state : nullptr;
}

// After push_bodies, which rebuilds bodies whose kind changed (a body's wheels go with it): wheels
// go under every body that can carry them and does not.
void PhysicsWorld::push_vehicles() {
  State& s = *state_;
  for (State::Vehicle& v : s.vehicles) {
    DynamicsSpace::Handle body = carrier(s, v.object);
    v.state.driving = body != 0;
    if (!body) continue;
    if (v.retune || !s.dynamics.has_vehicle(body)) s.dynamics.set_vehicle(body, v.settings);
    v.retune = false;
    s.dynamics.set_vehicle_controls(body, v.controls);
  }
}

void PhysicsWorld::pull_vehicles() {
  State& s = *state_;
  for (State::Vehicle& v : s.vehicles) {
    if (v.state.driving) s.dynamics.vehicle_state(carrier(s, v.object), v.state);
  }
}

}  // namespace fd

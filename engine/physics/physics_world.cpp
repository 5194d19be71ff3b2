// Joining and leaving physics, and keeping each object's physics in step with its fields.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_state.h"
#include "engine/physics/rigid_body.h"

namespace fd {
namespace {

using State = PhysicsWorld::State;

// A collider that makes no shape sits out of physics until its fields are fixed.
void report_left_out(const Collider& c, const std::string& problem) {
  c.report_problem(problem + "; it takes no part in physics");
}

// Bullet damps by a fraction per second; drag is a rate, so that speed falls as exp(-drag * t).
float damping_of(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// BodySettings holds what the simulation gets, which may differ from the component's fields.
// build_solid calls this on each rebuild of a body; sync_actor calls it only when the raw fields
// differ from those it last saw.
BodySettings settings_of(RigidBody& rb) {
  BodySettings s;
  s.mass = rb.mass;
  // Written as !(mass > 0) so that NaN is caught too, which mass <= 0 would let through; isfinite
  // then refuses infinity.
  if (!(rb.mass > 0) || !std::isfinite(rb.mass)) {
    std::ostringstream mass;
    mass << rb.mass;
    rb.report_problem("mass " + mass.str() + " is not above zero; it moves as if it had 1 kg");
    // Only the settings get the substitute. The component keeps its own value, and body_seen
    // records that raw value.
    s.mass = 1;
  }
  // A drag of 0.5 gives 1 - exp(-0.5), about 0.39 of the speed lost per second; zero or negative
  // drag gives no damping.
  s.linear_damping = damping_of(rb.drag);
  s.angular_damping = damping_of(rb.angular_drag);
  s.kinematic = rb.kinematic;
  s.gravity = rb.use_gravity;
  s.freeze_rotation = rb.freeze_rotation;
  return s;
}

// The scale is stored with the fields because the shape is made from both. The triangle pointer is
// stored too, so other mesh data under the same name still counts as a change.
State::ColliderFields fields_of(const Collider& c, Vec3 scale) {
  return {c.shape, c.mesh.name, c.is_trigger, c.center, c.size, scale, c.radius, c.height, c.triangles().get()};
}

// fields_of(c, scale) == seen, without copying the texts: every collider is asked every step.
bool same_fields(const Collider& c, Vec3 scale, const State::ColliderFields& seen) {
  // A field added to ColliderFields must be compared here as well, or edits to it go unnoticed.
  // The texts come last, so that a numeric difference settles the answer first.
  return c.is_trigger == seen.trigger && c.center == seen.center && c.size == seen.size && scale == seen.scale &&
         c.radius == seen.radius && c.height == seen.height && c.triangles().get() == seen.triangles &&
         c.shape == seen.shape && c.mesh.name == seen.mesh;
}

State::BodyFields fields_of(const RigidBody& rb) {
  return {rb.mass, rb.drag, rb.angular_drag, rb.kinematic, rb.use_gravity, rb.freeze_rotation};
}

// Damping can be set on a live body, so sync_actor handles it in place; a difference in anything
// compared here makes it rebuild the body.
bool same_except_damping(const BodySettings& a, const BodySettings& b) {
  return a.mass == b.mass && a.kinematic == b.kinematic && a.gravity == b.gravity &&
         a.freeze_rotation == b.freeze_rotation;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) { state_->dynamics.set_gravity(kDefaultGravity); }
// Defined here and not in the header, because destroying the unique_ptr needs the complete State
// type.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return state_->gravity; }

// Gravity is held twice: gravity() answers from the state's copy while the simulation uses its
// own, so both must be set together.
void PhysicsWorld::set_gravity(Vec3 gravity) {
  state_->gravity = gravity;
  state_->dynamics.set_gravity(gravity);
}

// Set this before mesh colliders join: refresh_collider does not ask again for a name it has
// already recorded in triangles_from_, even if the answer was null.
void PhysicsWorld::set_mesh_source(MeshSource source) { state_->mesh_source = std::move(source); }

PhysicsWorld::Counts PhysicsWorld::counts() const {
  Counts c;
  for (const State::Actor& a : state_->actors) {
    // Freed slots stay in the vector, so its size would count too many; each live flag adds 0 or
    // 1.
    c.objects += a.live;
    c.bodies += a.live && a.proxy != 0;
  }
  for (const State::TriggerEntry& t : state_->triggers) c.triggers += t.live;
  c.overlaps = state_->overlaps.size();
  return c;
}

// ---- joining and leaving -------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
  State& s = *state_;
  assert((!s.world || s.world == &c.world()) && "one physics world per world");
  s.world = &c.world();
  uint32_t i = s.actor_for(c.object());
  State::ColliderEntry e;
  e.id = c.id();
  s.actors[i].colliders.push_back(e);
  s.build_solid(i);
}

void PhysicsWorld::remove(Collider& c) {
  State& s = *state_;
  auto it = s.actor_of.find(c.object().id());
  if (it == s.actor_of.end()) return;
  uint32_t i = it->second;
  auto& list = s.actors[i].colliders;
  auto e = std::find_if(list.begin(), list.end(), [&](const State::ColliderEntry& x) { return x.id == c.id(); });
  if (e == list.end()) return;
  // The entry holds the index of its trigger slot, so the trigger must go before the entry is
  // erased, or the slot would stay live with no owner.
  s.clear_trigger(*e);
  list.erase(e);
  // build_solid asserts that the world still finds the object, so a component has to leave before
  // its object is gone.
  s.build_solid(i);
  s.release_if_empty(i);
}

void PhysicsWorld::add(RigidBody& b) {
  State& s = *state_;
  s.world = &b.world();
  uint32_t i = s.actor_for(b.object());
  s.actors[i].body = b.id();
  s.build_solid(i);
}

void PhysicsWorld::remove(RigidBody& b) {
  State& s = *state_;
  auto it = s.actor_of.find(b.object().id());
  // An actor records one body id. A body that is not the recorded one leaves without disturbing
  // the one that is.
  if (it == s.actor_of.end() || s.actors[it->second].body != b.id()) return;
  s.actors[it->second].body = {};
  s.build_solid(it->second);
  s.release_if_empty(it->second);
}

void PhysicsWorld::add(CharacterMover& m) {
  State& s = *state_;
  s.world = &m.world();
  uint32_t i = s.actor_for(m.object());
  s.actors[i].mover = m.id();
  s.build_solid(i);
}

void PhysicsWorld::remove(CharacterMover& m) {
  State& s = *state_;
  auto it = s.actor_of.find(m.object().id());
  if (it == s.actor_of.end() || s.actors[it->second].mover != m.id()) return;
  s.actors[it->second].mover = {};
  s.build_solid(it->second);
  s.release_if_empty(it->second);
}

// Finds the object's slot or makes one. Callers keep the index and not a reference, since
// emplace_back may move the actors. A slot in reuse gets a new serial, so an object that rejoins
// counts as a later arrival.
uint32_t State::actor_for(SceneObject& object) {
  if (auto it = actor_of.find(object.id()); it != actor_of.end()) return it->second;
  uint32_t i;
  if (!free_actors.empty()) {
    i = free_actors.back();
    free_actors.pop_back();
  } else {
    i = uint32_t(actors.size());
    actors.emplace_back();
  }
  Actor& a = actors[i];
  a = Actor{};
  a.live = true;
  a.object = object.id();
  a.serial = next_serial++;
  a.pose = {object.position(), object.rotation()};
  a.scale = object.lossy_scale();
  actor_of.emplace(object.id(), i);
  return i;
}

void State::release_if_empty(uint32_t i) {
  Actor& a = actors[i];
  // The slot lives as long as any one component remains; the last to leave frees it.
  if (!a.colliders.empty() || a.body || a.mover) return;
  remove_solid(a);
  // Must come before the reset below, which wipes the id used as the key.
  actor_of.erase(a.object);
  a = Actor{};
  free_actors.push_back(i);
}

ShapeDesc State::mover_shape_of(CharacterMover& m, Vec3 object_scale) {
  // Sizes use the absolute scale so that a mirrored object does not get a negative capsule; the
  // center below keeps the sign and is mirrored with the object.
  Vec3 s{std::fabs(object_scale.x), std::fabs(object_scale.y), std::fabs(object_scale.z)};
  float r = m.radius, h = m.height;
  // One bad value replaces both, so a valid height is also dropped when the radius is not above
  // zero.
  if (!(r > 0) || !(h > 0)) {
    m.report_problem("radius and height must be above zero; it uses 0.5 and 2");
    r = 0.5f;
    h = 2.0f;
  }
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = scale(m.center, object_scale);
  // The wider horizontal axis decides the radius, and the height is at least the diameter. Radius
  // 0.5 and height 2 at scale (2, 1, 1) give radius 1 and height max(2, 2) = 2, which is a ball.
  d.radius = std::max(r * std::max(s.x, s.z), 1e-3f);
  d.height = std::max(h * std::max(s.y, 1e-3f), 2 * d.radius);
  return d;
}

// ---- building ------------------------------------------------------------------------------------

void State::remove_solid(Actor& a) {
  if (a.solid_handle) dynamics.remove(a.solid_handle);
  a.solid_handle = 0;
  a.solid = Solid::None;
  if (a.proxy) triggers_space.remove(a.proxy);
  a.proxy = 0;
  a.proxy_serial = 0;
}

Pose State::solid_pose(const Actor& a) const {
  if (a.solid != Solid::Mover) return a.pose;
  // A mover's capsule stays upright whatever its object's turn; only its center turns with it.
  return {a.pose.position + a.pose.rotation.rotate(a.mover_shape.center), Quat::identity()};
}

Pose State::proxy_pose(const Actor& a) const { return solid_pose(a); }

// Rebuilds the actor's solid object and body stand-in from its current components and fields. The
// stand-in keeps its serial while the actor stays a body, so a reshaped body is not a new arrival.
void State::build_solid(uint32_t index) {
  // Pose, scale and colliders are read afresh first, since everything below is built from them.
  // Triggers are settled in the same pass, so a collider that switched between trigger and solid
  // ends up in one role only.
  Actor& a = actors[index];
  SceneObject* o = world->get(a.object);
  assert(o && "physics actor without its object");
  a.pose = {o->position(), o->rotation()};
  a.scale = o->lossy_scale();
  for (ColliderEntry& c : a.colliders) {
    refresh_collider(c, a.scale);
    if (c.trigger && c.valid) set_trigger(index, c);
    else clear_trigger(c);
  }
  // The order makes a mover win over a body, and a body over plain colliders.
  Solid kind = a.mover ? Solid::Mover : a.body ? Solid::Body : Solid::Static;
  RigidBody* rb = a.body ? static_cast<RigidBody*>(world->get(a.body)) : nullptr;
  std::vector<ShapeDesc> shapes;
  for (const ColliderEntry& c : a.colliders) {
    if (c.trigger || !c.valid) continue;
    // rb is non-null whenever kind is Body, so the kind test must stay ahead of the kinematic one.
    if (c.shape.kind == ShapeKind::Mesh && kind == Solid::Body && !rb->kinematic) {
      auto* col = static_cast<Collider*>(world->get(c.id));
      std::string problem = "a mesh collider cannot move under forces (use a kinematic body, or no body)";
      report_left_out(*col, problem);
      continue;
    }
    shapes.push_back(c.shape);
  }
  if (a.solid_handle) dynamics.remove(a.solid_handle);
  a.solid_handle = 0;
  a.solid = kind;
  bool is_body = false;
  if (kind == Solid::Mover) {
    auto* m = static_cast<CharacterMover*>(world->get(a.mover));
    a.mover_shape = mover_shape_of(*m, a.scale);
    a.solid_handle = dynamics.add_mover(index, a.mover_shape, solid_pose(a).position);
    ShapeDesc centred = a.mover_shape;
    centred.center = Vec3::zero();  // the stand-in sits at the capsule's centre
    shapes.assign(1, centred);
    is_body = true;
  } else if (kind == Solid::Body) {
    a.settings = settings_of(*rb);
    a.body_seen = fields_of(*rb);
    a.solid_handle = dynamics.add_body(index, shapes, a.settings, a.pose, rb->velocity, rb->angular_velocity);
    // Matching the pulled values to the fields keeps push_bodies from taking the velocity just
    // handed over for a write by game code.
    a.pulled_velocity = rb->velocity;
    a.pulled_angular = rb->angular_velocity;
    is_body = !shapes.empty();
  } else {
    a.solid_handle = dynamics.add_static(index, shapes, a.pose);
    if (!a.solid_handle) a.solid = Solid::None;
  }
  a.solid_shapes = shapes;
  if (is_body) {
    if (a.proxy) {
      triggers_space.set_shapes(a.proxy, shapes, proxy_pose(a));
    } else {
      a.proxy = triggers_space.add(TriggerSpace::Role::Body, index, shapes, proxy_pose(a));
      a.proxy_serial = next_serial++;
    }
  } else if (a.proxy) {
    triggers_space.remove(a.proxy);
    a.proxy = 0;
    a.proxy_serial = 0;
  }
  // Makes the next move_in_trigger_space send every pose, even if the actor has not moved since
  // the last one.
  a.space_pose_set = false;
}

void State::set_trigger(uint32_t index, ColliderEntry& c) {
  Actor& a = actors[index];
  // A trigger that already has a slot keeps it and its serial, so a changed shape does not make it
  // a new arrival.
  if (c.trigger_index != kNoIndex) {
    TriggerEntry& t = triggers[c.trigger_index];
    triggers_space.set_shapes(t.handle, std::span(&c.shape, 1), a.pose);
    return;
  }
  uint32_t ti;
  if (!free_triggers.empty()) {
    ti = free_triggers.back();
    free_triggers.pop_back();
  } else {
    ti = uint32_t(triggers.size());
    triggers.emplace_back();
  }
  // Taken only after emplace_back, which may move the entries.
  TriggerEntry& t = triggers[ti];
  t.live = true;
  t.actor = index;
  t.collider = c.id;
  t.serial = next_serial++;
  t.handle = triggers_space.add(TriggerSpace::Role::Trigger, ti, std::span(&c.shape, 1), a.pose);
  c.trigger_index = ti;
}

void State::clear_trigger(ColliderEntry& c) {
  if (c.trigger_index == kNoIndex) return;
  TriggerEntry& t = triggers[c.trigger_index];
  triggers_space.remove(t.handle);
  t = TriggerEntry{};
  free_triggers.push_back(c.trigger_index);
  c.trigger_index = kNoIndex;
}

// Re-reads one collider's fields (and its named mesh); true when what it makes changed.
bool State::refresh_collider(ColliderEntry& c, Vec3 object_scale) {
  auto* col = static_cast<Collider*>(world->get(c.id));
  assert(col && "a collider left without telling physics");
  // seen_once is needed because a new entry's default fields could happen to match the collider's.
  if (c.seen_once && same_fields(*col, object_scale, c.seen)) return false;
  c.seen = fields_of(*col, object_scale);
  c.seen_once = true;
  // Triangles present without a recorded name did not come from the mesh source, and they are left
  // alone.
  if (col->shape == "mesh" && !col->mesh.is_none() && (!col->triangles_ || !col->triangles_from_.empty()) &&
      col->triangles_from_ != col->mesh.name) {
    col->triangles_ = mesh_source ? mesh_source(col->mesh.name) : nullptr;
    col->triangles_from_ = col->mesh.name;
  }
  ShapeDesc d;
  Status st = col->make_shape(object_scale, d);
  if (st && col->is_trigger && d.kind == ShapeKind::Mesh) {
    st = Status::error("a mesh collider cannot be a trigger (it has no inside)");
  }
  if (!st) report_left_out(*col, st.message());
  // An edit that leads to the same shape, role and validity is no change and costs no rebuild.
  bool changed = st.is_ok() != c.valid || col->is_trigger != c.trigger || (st && d != c.shape);
  c.valid = st.is_ok();
  c.trigger = col->is_trigger;
  // After a failure the last good shape stays here, so check valid before using it.
  if (st) c.shape = d;
  return changed;
}

bool State::sync_actor(uint32_t index, bool before_step) {
  Actor& a = actors[index];
  SceneObject* o = world->get(a.object);
  if (!o || o->destroy_pending()) return false;
  a.seen_object = o;
  Pose pose{o->position(), o->rotation()};
  bool moved = !(pose == a.pose);
  a.pose = pose;
  Vec3 object_scale = o->lossy_scale();
  bool rebuild = object_scale != a.scale;
  for (ColliderEntry& c : a.colliders) {
    // Read before refresh_collider overwrites both flags.
    bool was_trigger = c.trigger && c.valid, was_solid = !c.trigger && c.valid;
    // The refresh runs even when a rebuild is already due; trigger updates are then left to
    // build_solid.
    if (!refresh_collider(c, object_scale) || rebuild) continue;
    // Any collider that was or is now solid alters the compound shape. One that is only a trigger
    // is updated alone, leaving the solid untouched.
    if (was_solid || (!c.trigger && c.valid)) rebuild = true;
    else if (c.trigger && c.valid) set_trigger(index, c);
    else if (was_trigger) clear_trigger(c);
  }
  if (!a.colliders.empty()) a.seen_collider = world->get(a.colliders.front().id);
  if (a.solid == Solid::Body) {
    auto* rb = static_cast<RigidBody*>(world->get(a.body));
    a.seen_body = rb;
    BodyFields fields = fields_of(*rb);
    // Unchanged fields reuse the old settings, which saves the exponentials and a repeated report
    // about a bad mass.
    BodySettings now = fields == a.body_seen ? a.settings : settings_of(*rb);
    a.body_seen = fields;
    if (!same_except_damping(now, a.settings)) {
      rebuild = true;
    } else if (now.linear_damping != a.settings.linear_damping || now.angular_damping != a.settings.angular_damping) {
      dynamics.set_damping(a.solid_handle, now.linear_damping, now.angular_damping);
      a.settings = now;
    }
  } else if (a.solid == Solid::Mover) {
    auto* m = static_cast<CharacterMover*>(world->get(a.mover));
    if (!(mover_shape_of(*m, object_scale) == a.mover_shape)) rebuild = true;
  }
  // build_solid places the new solid at the current pose, so a move needs handling only when
  // nothing is rebuilt.
  if (rebuild) build_solid(index);
  else if (moved && a.solid_handle) dynamics.set_pose(a.solid_handle, solid_pose(a), before_step);
  return true;
}

}  // namespace fd

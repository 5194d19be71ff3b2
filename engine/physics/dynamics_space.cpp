#include "engine/physics/internal/dynamics_space.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/physics/internal/bullet_vehicle.h"
#include "engine/physics/internal/convert.h"

namespace fd {
namespace {

enum class Kind : uint8_t { Static, Body, Mover };

// Bodies' boxes keep Bullet's usual rounding: thinner margins make resting contacts jitter. Fixed
// boxes are rounded less, so that their edges are where a walker feels them.
constexpr float kSolidBoxMargin = 0.04f;
constexpr float kFixedBoxMargin = 0.01f;
// Hits whose normal is this close to square with the motion are grazes, not blocks.
constexpr float kGrazing = 1e-3f;

struct Entry {
  Kind kind = Kind::Static;
  uint32_t key = 0;
  std::unique_ptr<BulletShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  bool live = false;
};

// Passes through one object (the caster) and keeps the closest other hit.
struct LineCallback : btCollisionWorld::ClosestRayResultCallback {
  LineCallback(const btVector3& from, const btVector3& to, std::optional<uint32_t> ignored)
      : ClosestRayResultCallback(from, to), ignore(ignored) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignore && uint32_t(o->getUserIndex()) == *ignore) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  std::optional<uint32_t> ignore;
};

// Skips the mover itself and surfaces it leaves or grazes.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* mover, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(mover), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == self) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) > -kGrazing) return btScalar(1);
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
  const btCollisionObject* self;
  btVector3 direction;
};

// The deepest overlap of one object with the rest of the world.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
  explicit DeepestContact(const btCollisionObject* object) : self(object) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < depth) {
      depth = cp.getDistance();
      // The normal is on b, pointing at a: out of the other object when self is a.
      push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const btCollisionObject* self;
  btScalar depth = 0;
  btVector3 push{0, 0, 0};
};

// How far a kinematic body may move (metres) before the broadphase hears of it. Bullet's tree
// re-inserts a leaf and walks both of its trees for new pairs whenever a bounding box leaves the
// one it stored; kinematic bodies teleported every step would do that every step, and the walks
// miss the cache more the more bodies there are. Given a box grown by this much, a body that moves
// a few centimetres a step costs the tree something once in several steps. Pairs only come sooner:
// the narrow phase still decides every contact. Dynamic bodies keep Bullet's own boxes, so their
// pairs, and so the order the solver meets them in, are Bullet's as before.
constexpr btScalar kKinematicBoxSlack = 0.5f;

struct SlackWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      if (o->isKinematicObject()) update_kinematic_aabb(*o);
      else updateSingleAabb(o);
    }
  }
  // As updateSingleAabb, with the stored box kept while it still holds the body.
  void update_kinematic_aabb(btCollisionObject& o) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if ((hi - lo).length2() >= btScalar(1e12)) return updateSingleAabb(&o);  // Bullet's own complaint
    const btVector3 was_lo = proxy->m_aabbMin;
    const btVector3 was_hi = proxy->m_aabbMax;
    const btVector3 slack(kKinematicBoxSlack, kKinematicBoxSlack, kKinematicBoxSlack);
    const bool holds = was_lo.x() <= lo.x() && was_lo.y() <= lo.y() && was_lo.z() <= lo.z() && hi.x() <= was_hi.x() &&
                       hi.y() <= was_hi.y() && hi.z() <= was_hi.z();
    // Told of the same box, the broadphase only notes that the body is still moving; told of
    // nothing, it would file the body with the fixed ones after two steps and move it back at the
    // next change, which costs more than the walk saved.
    if (holds) getBroadphase()->setAabb(proxy, was_lo, was_hi, getDispatcher());
    else getBroadphase()->setAabb(proxy, lo - slack, hi + slack, getDispatcher());
  }
};

}  // namespace

struct DynamicsSpace::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SlackWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Entry> entries{1};  // entry 0 stays empty: handle 0 is none
  std::vector<uint32_t> free;
  // Declared after the world: the vehicles go first, as they point at its bodies. In the order they
  // were made, so that steps repeat exactly.
  std::vector<std::pair<Handle, std::unique_ptr<BulletVehicle>>> vehicles;

  Impl() {
    // Static colliders and movers are parked asleep so that the step does not recompute their
    // bounds; whoever moves one updates its bounds at once (see place()).
    world.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (Entry& e : entries) {
      if (!e.live) continue;
      if (auto* body = btRigidBody::upcast(e.object.get())) world.removeRigidBody(body);
      else world.removeCollisionObject(e.object.get());
    }
  }

  Handle insert(Entry entry) {
    entry.live = true;
    entry.object->setUserIndex(int(entry.key));
    if (!free.empty()) {
      Handle h = free.back();
      free.pop_back();
      entries[h] = std::move(entry);
      return h;
    }
    entries.push_back(std::move(entry));
    return Handle(entries.size() - 1);
  }
  Entry& at(Handle h) {
    assert(h > 0 && h < entries.size() && entries[h].live && "stale physics handle");
    return entries[h];
  }
  const Entry& at(Handle h) const { return const_cast<Impl*>(this)->at(h); }
  btRigidBody& body(Handle h) {
    Entry& e = at(h);
    // Only add_body makes Body entries, and it gives each one a btRigidBody.
    assert(e.kind == Kind::Body && "not a rigid body");
    return static_cast<btRigidBody&>(*e.object);
  }
  void add_fixed(btCollisionObject& o) {
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    o.setActivationState(ISLAND_SLEEPING);
  }
  void place(btCollisionObject& o, const btTransform& t) {
    o.setWorldTransform(t);
    world.updateSingleAabb(&o);
  }
  BulletVehicle* vehicle(Handle body) const {
    for (const auto& v : vehicles) {
      if (v.first == body) return v.second.get();
    }
    return nullptr;
  }
  void remove_vehicle(Handle body) {
    for (auto it = vehicles.begin(); it != vehicles.end(); ++it) {
      if (it->first != body) continue;
      vehicles.erase(it);
      return;
    }
  }
};

DynamicsSpace::DynamicsSpace() : impl_(std::make_unique<Impl>()) {}
DynamicsSpace::~DynamicsSpace() = default;

void DynamicsSpace::set_gravity(Vec3 gravity) { impl_->world.setGravity(to_bt(gravity)); }

DynamicsSpace::Handle DynamicsSpace::add_static(uint32_t key, std::span<const ShapeDesc> shapes, Pose pose) {
  if (shapes.empty()) return 0;
  Entry e{Kind::Static, key, make_bullet_shape(shapes, kFixedBoxMargin), std::make_unique<btCollisionObject>()};
  e.object->setCollisionShape(e.shape->root);
  e.object->setWorldTransform(to_bt(pose));
  impl_->add_fixed(*e.object);
  return impl_->insert(std::move(e));
}

DynamicsSpace::Handle DynamicsSpace::add_body(uint32_t key, std::span<const ShapeDesc> shapes,
                                              const BodySettings& s, Pose pose, Vec3 velocity, Vec3 angular) {
  Entry e{Kind::Body, key, make_bullet_shape(shapes, kSolidBoxMargin), nullptr};
  float mass = s.kinematic ? 0.0f : s.mass;
  btVector3 inertia(0, 0, 0);
  // Without a volume (no shape, or meshes only) the body has no moment of inertia and cannot turn.
  if (mass > 0 && e.shape->has_volume) e.shape->root->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape->root, inertia);
  info.m_startWorldTransform = to_bt(pose);
  info.m_linearDamping = s.linear_damping;
  info.m_angularDamping = s.angular_damping;
  auto body = std::make_unique<btRigidBody>(info);
  if (s.kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // Bodies never sleep: a sleeping body would not notice its floor being switched off under it.
  body->setActivationState(DISABLE_DEACTIVATION);
  if (!s.gravity) {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  if (s.freeze_rotation) body->setAngularFactor(0);
  impl_->world.addRigidBody(body.get());
  if (!s.kinematic) {
    body->setLinearVelocity(to_bt(velocity));
    body->setAngularVelocity(to_bt(angular));
  }
  e.object = std::move(body);
  return impl_->insert(std::move(e));
}

DynamicsSpace::Handle DynamicsSpace::add_mover(uint32_t key, const ShapeDesc& capsule, Vec3 centre) {
  ShapeDesc centred = capsule;
  centred.center = Vec3::zero();
  Entry e{Kind::Mover, key, make_bullet_shape(std::span(&centred, 1), kSolidBoxMargin),
          std::make_unique<btCollisionObject>()};
  e.object->setCollisionShape(e.shape->root);
  e.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(centre)));
  impl_->add_fixed(*e.object);
  return impl_->insert(std::move(e));
}

void DynamicsSpace::remove(Handle h) {
  Entry& e = impl_->at(h);
  impl_->remove_vehicle(h);
  if (auto* body = btRigidBody::upcast(e.object.get())) impl_->world.removeRigidBody(body);
  else impl_->world.removeCollisionObject(e.object.get());
  e = Entry{};
  impl_->free.push_back(h);
}

void DynamicsSpace::set_pose(Handle h, Pose pose, bool before_step) {
  Entry& e = impl_->at(h);
  btTransform t = to_bt(pose);
  if (e.kind == Kind::Mover) t.setRotation(btQuaternion::getIdentity());
  if (e.kind != Kind::Body) {
    impl_->place(*e.object, t);
    return;
  }
  btRigidBody& b = impl_->body(h);
  b.setWorldTransform(t);
  // A kinematic body keeps its previous place as the start of this step's motion, so the step
  // derives its velocity from the move; a dynamic body is simply put there.
  if (!b.isKinematicObject()) b.setInterpolationWorldTransform(t);
  if (!before_step) impl_->world.updateSingleAabb(&b);
}

Pose DynamicsSpace::pose(Handle h) const { return to_fd(impl_->at(h).object->getWorldTransform()); }

void DynamicsSpace::set_damping(Handle h, float linear, float angular) { impl_->body(h).setDamping(linear, angular); }

void DynamicsSpace::set_velocity(Handle h, Vec3 linear, Vec3 angular) {
  btRigidBody& b = impl_->body(h);
  b.setLinearVelocity(to_bt(linear));
  b.setAngularVelocity(to_bt(angular));
}

Vec3 DynamicsSpace::velocity(Handle h) const { return to_fd(const_cast<Impl&>(*impl_).body(h).getLinearVelocity()); }

Vec3 DynamicsSpace::angular_velocity(Handle h) const {
  return to_fd(const_cast<Impl&>(*impl_).body(h).getAngularVelocity());
}

void DynamicsSpace::apply(Handle h, Vec3 force, Vec3 torque, Vec3 impulse, Vec3 angular_impulse) {
  btRigidBody& b = impl_->body(h);
  if (b.isKinematicObject()) return;
  if (force != Vec3::zero()) b.applyCentralForce(to_bt(force));
  if (torque != Vec3::zero()) b.applyTorque(to_bt(torque));
  if (impulse != Vec3::zero()) b.applyCentralImpulse(to_bt(impulse));
  if (angular_impulse != Vec3::zero()) b.applyTorqueImpulse(to_bt(angular_impulse));
}

void DynamicsSpace::step(float seconds) {
  for (auto& v : impl_->vehicles) v.second->update(seconds);
  impl_->world.stepSimulation(seconds, 0);
}

void DynamicsSpace::contacts(float max_distance, std::vector<SolidContact>& out) const {
  btCollisionDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int deepest = -1;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      float dist = m->getContactPoint(p).getDistance();
      if (dist < max_distance && (deepest < 0 || dist < m->getContactPoint(deepest).getDistance())) deepest = p;
    }
    if (deepest < 0) continue;
    const btManifoldPoint& cp = m->getContactPoint(deepest);
    SolidContact c;
    c.key_a = uint32_t(m->getBody0()->getUserIndex());
    c.key_b = uint32_t(m->getBody1()->getUserIndex());
    c.point = to_fd((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5));
    c.normal = to_fd(cp.m_normalWorldOnB);
    out.push_back(c);
  }
}

std::optional<SolidHit> DynamicsSpace::line(Vec3 from, Vec3 to, std::optional<uint32_t> ignore_key) const {
  if (from == to) return std::nullopt;
  LineCallback cb(to_bt(from), to_bt(to), ignore_key);
  // Bullet's default line test against round shapes stops a few millimetres off the surface.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit()) return std::nullopt;
  return SolidHit{float(cb.m_closestHitFraction), to_fd(cb.m_hitPointWorld), to_fd(cb.m_hitNormalWorld.normalized()),
                  uint32_t(cb.m_collisionObject->getUserIndex())};
}

std::optional<SolidHit> DynamicsSpace::sweep(Handle mover, Vec3 from, Vec3 to) const {
  if (from == to) return std::nullopt;
  const Entry& e = impl_->at(mover);
  assert(e.kind == Kind::Mover && e.shape->root->isConvex());
  const auto* shape = static_cast<const btConvexShape*>(e.shape->root);
  btTransform a(btQuaternion::getIdentity(), to_bt(from));
  btTransform b(btQuaternion::getIdentity(), to_bt(to));
  SweepCallback cb(e.object.get(), a.getOrigin(), b.getOrigin());
  impl_->world.convexSweepTest(shape, a, b, cb);
  if (!cb.hasHit()) return std::nullopt;
  return SolidHit{float(cb.m_closestHitFraction), to_fd(cb.m_hitPointWorld), to_fd(cb.m_hitNormalWorld.normalized()),
                  uint32_t(cb.m_hitCollisionObject->getUserIndex())};
}

namespace {
// The first solid object a probe sinks into, skipping the probe's ignored object.
struct FirstOverlap : btCollisionWorld::ContactResultCallback {
  FirstOverlap(const btCollisionObject* probe, std::optional<uint32_t> ignored) : self(probe), ignore(ignored) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignore && uint32_t(o->getUserIndex()) == *ignore) return false;
    return ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Contact points come up to Bullet's processing threshold apart: only real sinking counts.
    if (cp.getDistance() >= 0 || found) return 0;
    const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    found = uint32_t(other->getUserIndex());
    return 0;
  }
  const btCollisionObject* self;
  std::optional<uint32_t> ignore;
  std::optional<uint32_t> found;
};
}  // namespace

std::optional<uint32_t> DynamicsSpace::sphere_overlap(Vec3 centre, float radius,
                                                      std::optional<uint32_t> ignore_key) const {
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(centre)));
  FirstOverlap cb(&probe, ignore_key);
  impl_->world.contactTest(&probe, cb);
  return cb.found;
}

Vec3 DynamicsSpace::penetration(Handle mover, Vec3 centre) {
  Impl& impl = *impl_;
  Entry& e = impl.at(mover);
  impl.place(*e.object, btTransform(btQuaternion::getIdentity(), to_bt(centre)));
  DeepestContact cb(e.object.get());
  impl.world.contactTest(e.object.get(), cb);
  return to_fd(cb.push * -cb.depth);
}

// ---- vehicles ------------------------------------------------------------------------------------

void DynamicsSpace::set_vehicle(Handle body, const VehicleSettings& settings) {
  btRigidBody& b = impl_->body(body);
  assert(!b.isKinematicObject() && "a kinematic body is moved by its pose alone");
  impl_->remove_vehicle(body);
  impl_->vehicles.emplace_back(body, std::make_unique<BulletVehicle>(impl_->world, b, settings));
}

void DynamicsSpace::remove_vehicle(Handle body) { impl_->remove_vehicle(body); }

bool DynamicsSpace::has_vehicle(Handle body) const { return impl_->vehicle(body) != nullptr; }

void DynamicsSpace::set_vehicle_controls(Handle body, const VehicleControls& controls) {
  BulletVehicle* v = impl_->vehicle(body);
  assert(v && "no vehicle on that body");
  if (v) v->set_controls(controls);
}

void DynamicsSpace::vehicle_state(Handle body, VehicleState& out) const {
  const BulletVehicle* v = impl_->vehicle(body);
  assert(v && "no vehicle on that body");
  v->read(out);
}

}  // namespace fd

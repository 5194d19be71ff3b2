#include "engine/physics/internal/dynamics_space.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/internal/dynamics_impl.h"

namespace fd {
namespace {

using namespace space_detail;


// Bodies' boxes keep Bullet's usual rounding: thinner margins make resting contacts jitter. Fixed
// boxes are rounded less, so that their edges are where a walker feels them.
constexpr float kSolidBoxMargin = 0.04f;
constexpr float kFixedBoxMargin = 0.01f;
// Hits whose normal is this close to square with the motion are grazes, not blocks.
constexpr float kGrazing = 1e-3f;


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

}  // namespace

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
  if (s.kinematic) {
    // Starts parked; the next step brings it into the dynamics world if a dynamic body is near.
    e.object = std::move(body);
    Handle h = impl_->insert(std::move(e));
    impl_->add_kinematic(h);
    return h;
  }
  impl_->world.addRigidBody(body.get());
  body->setLinearVelocity(to_bt(velocity));
  body->setAngularVelocity(to_bt(angular));
  e.object = std::move(body);
  Handle h = impl_->insert(std::move(e));
  impl_->dynamic_bodies.push_back(h);
  return h;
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
  if (e.kinematic != kNoKinematic) {
    impl_->remove_kinematic(h);
  } else if (auto* body = btRigidBody::upcast(e.object.get())) {
    impl_->world.removeRigidBody(body);
    std::erase(impl_->dynamic_bodies, h);
  } else {
    impl_->world.removeCollisionObject(e.object.get());
  }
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
  if (e.kinematic != kNoKinematic) {
    impl_->move_kinematic(h, t, before_step);
    return;
  }
  btRigidBody& b = impl_->body(h);
  b.setWorldTransform(t);
  // A kinematic body keeps its previous place as the start of this step's motion, so the step
  // derives its velocity from the move; a dynamic body is simply put there.
  if (!b.isKinematicObject()) b.setInterpolationWorldTransform(t);
  if (!before_step) impl_->world.updateSingleAabb(&b);
}

Pose DynamicsSpace::pose(Handle h) const {
  if (const Impl::Kinematic* k = impl_->kinematic(h)) return to_fd(k->now);
  return to_fd(impl_->at(h).object->getWorldTransform());
}

void DynamicsSpace::set_damping(Handle h, float linear, float angular) { impl_->body(h).setDamping(linear, angular); }

void DynamicsSpace::set_velocity(Handle h, Vec3 linear, Vec3 angular) {
  btRigidBody& b = impl_->body(h);
  b.setLinearVelocity(to_bt(linear));
  b.setAngularVelocity(to_bt(angular));
}

Vec3 DynamicsSpace::velocity(Handle h) const {
  if (const Impl::Kinematic* k = impl_->kinematic(h)) return to_fd(k->linear);
  return to_fd(const_cast<Impl&>(*impl_).body(h).getLinearVelocity()); }

Vec3 DynamicsSpace::angular_velocity(Handle h) const {
  if (const Impl::Kinematic* k = impl_->kinematic(h)) return to_fd(k->angular);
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
  impl_->prepare_kinematics(seconds);
  impl_->world.stepSimulation(seconds, 0);
  impl_->finish_kinematics();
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
  // The same callback keeps the closer of the two worlds' hits.
  impl_->flush_parked();
  impl_->still.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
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
  impl_->flush_parked();
  impl_->still.convexSweepTest(shape, a, b, cb);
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
  if (!cb.found) {
    impl_->flush_parked();
    impl_->still.contactTest(&probe, cb);
  }
  return cb.found;
}

Vec3 DynamicsSpace::penetration(Handle mover, Vec3 centre) {
  Impl& impl = *impl_;
  Entry& e = impl.at(mover);
  impl.place(*e.object, btTransform(btQuaternion::getIdentity(), to_bt(centre)));
  DeepestContact cb(e.object.get());
  impl.world.contactTest(e.object.get(), cb);
  impl.flush_parked();
  impl.still.contactTest(e.object.get(), cb);
  return to_fd(cb.push * -cb.depth);
}

// ---- vehicles ------------------------------------------------------------------------------------

void DynamicsSpace::set_vehicle(Handle body, const VehicleSettings& settings) {
  btRigidBody& b = impl_->body(body);
  assert(!b.isKinematicObject() && "a kinematic body is moved by its pose alone");
  impl_->remove_vehicle(body);
  impl_->vehicles.emplace_back(body, std::make_unique<BulletVehicle>(impl_->world, b, settings));
  // The wheels' rays start at the hardpoints and reach down past the wheels: a kinematic body they
  // may land on must be in the dynamics world, which is where they look.
  float corner = std::hypot(settings.wheel_base / 2, settings.track_width / 2);
  impl_->at(body).reach =
      corner + std::fabs(settings.axle_height) + 2 * (settings.suspension_rest_length + settings.wheel_radius);
}

void DynamicsSpace::remove_vehicle(Handle body) {
  impl_->remove_vehicle(body);
  impl_->at(body).reach = 0;
}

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

// Kinematic bodies out of the dynamics world while no dynamic body is near them (see
// DynamicsSpace::Impl::Kinematic): what Bullet would have done for them, done from a flat array.
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btTransformUtil.h>

#include <cmath>

#include "engine/physics/internal/dynamics_impl.h"

namespace fd {
namespace {

using namespace space_detail;

// Gaps (metres) between a kinematic body's bounding sphere and a dynamic body's bounds, beyond
// Bullet's own contact threshold: nearer than the first, a parked body joins the dynamics world
// before the step, so that Bullet finds every pair it found before; farther than the second, a
// joined one is parked again. The difference keeps a body that hovers near the line from crossing
// it every step.
constexpr btScalar kJoinGap = 0.25f;
constexpr btScalar kLeaveGap = 0.75f;

bool meet(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
  return alo.x() <= bhi.x() && blo.x() <= ahi.x() && alo.y() <= bhi.y() && blo.y() <= ahi.y() &&
         alo.z() <= bhi.z() && blo.z() <= ahi.z();
}

btRigidBody& rigid(Entry& e) { return static_cast<btRigidBody&>(*e.object); }

}  // namespace

void DynamicsSpace::Impl::add_kinematic(Handle h) {
  Entry& e = at(h);
  btRigidBody& b = rigid(e);
  Kinematic k;
  k.handle = h;
  k.prev = k.now = b.getWorldTransform();
  b.getCollisionShape()->getBoundingSphere(k.centre, k.radius);
  // An empty compound reports an inside-out box: it touches nothing, wherever it is.
  if (!std::isfinite(k.radius) || k.radius < 0 || !std::isfinite(k.centre.length2())) {
    k.centre.setZero();
    k.radius = 0;
  }
  still.addCollisionObject(&b, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  e.kinematic = uint32_t(kinematics.size());
  kinematics.push_back(k);
}

void DynamicsSpace::Impl::remove_kinematic(Handle h) {
  Entry& e = at(h);
  uint32_t i = e.kinematic;
  if (kinematics[i].parked) still.removeCollisionObject(e.object.get());
  else world.removeRigidBody(&rigid(e));
  e.kinematic = kNoKinematic;
  if (i + 1 != kinematics.size()) {
    kinematics[i] = kinematics.back();
    entries[kinematics[i].handle].kinematic = i;
  }
  kinematics.pop_back();
}

void DynamicsSpace::Impl::move_kinematic(Handle h, const btTransform& t, bool before_step) {
  Entry& e = at(h);
  Kinematic& k = kinematics[e.kinematic];
  k.now = t;
  if (k.parked) {
    // The body itself hears of it only if a query comes: a step needs nothing but this record.
    if (!k.dirty) dirty_parked.push_back(h);
    k.dirty = true;
    // Parking and unparking leave stale names behind; without queries they would pile up.
    if (dirty_parked.size() > 2 * kinematics.size() + 64) flush_parked();
    return;
  }
  btRigidBody& b = rigid(e);
  // It keeps its previous place as the start of this step's motion, so that the step derives its
  // velocity from the move.
  b.setWorldTransform(t);
  if (!before_step) world.updateSingleAabb(&b);
}

void DynamicsSpace::Impl::unpark(Kinematic& k) {
  btRigidBody& b = rigid(entries[k.handle]);
  still.removeCollisionObject(&b);
  b.setWorldTransform(k.now);
  b.setInterpolationWorldTransform(k.prev);  // Bullet's step derives the velocity from prev to now
  world.addRigidBody(&b);
  k.parked = false;
  k.dirty = false;
}

void DynamicsSpace::Impl::park(Kinematic& k) {
  btRigidBody& b = rigid(entries[k.handle]);
  world.removeRigidBody(&b);
  b.setWorldTransform(k.now);
  still.addCollisionObject(&b, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  k.parked = true;
  k.dirty = false;
}

void DynamicsSpace::Impl::prepare_kinematics(btScalar seconds) {
  // Where the dynamic bodies are at the start of the step, which is where Bullet's broadphase
  // looks for their pairs; a vehicle's box grows by what its wheels' rays reach.
  near_scratch.clear();
  btVector3 all_lo(0, 0, 0), all_hi(0, 0, 0);
  for (Handle h : dynamic_bodies) {
    Entry& e = entries[h];
    btRigidBody& b = rigid(e);
    Near n;
    b.getCollisionShape()->getAabb(b.getWorldTransform(), n.lo, n.hi);
    const btScalar pad = gContactBreakingThreshold + e.reach;
    n.lo -= btVector3(pad, pad, pad);
    n.hi += btVector3(pad, pad, pad);
    if (near_scratch.empty()) {
      all_lo = n.lo;
      all_hi = n.hi;
    } else {
      all_lo.setMin(n.lo);
      all_hi.setMax(n.hi);
    }
    near_scratch.push_back(n);
  }
  for (Kinematic& k : kinematics) {
    bool near = false;
    if (!near_scratch.empty()) {
      const btVector3 c = k.now * k.centre;
      const btScalar r = k.radius + gContactBreakingThreshold + (k.parked ? kJoinGap : kLeaveGap);
      const btVector3 lo = c - btVector3(r, r, r), hi = c + btVector3(r, r, r);
      if (meet(lo, hi, all_lo, all_hi)) {
        for (const Near& n : near_scratch) {
          if ((near = meet(lo, hi, n.lo, n.hi))) break;
        }
      }
    }
    if (near && k.parked) unpark(k);
    else if (!near && !k.parked) park(k);
    if (!k.parked) continue;
    // As btRigidBody::saveKinematicState does for the bodies in the world, but for a body that did
    // not turn, whose angular velocity is zero, with no quaternion taken of a matrix product (which
    // costs more than the rest, and gives rounding noise for a turned body).
    if (k.prev.getBasis() == k.now.getBasis()) {
      k.linear = (k.now.getOrigin() - k.prev.getOrigin()) / seconds;
      k.angular.setZero();
    } else {
      btTransformUtil::calculateVelocity(k.prev, k.now, seconds, k.linear, k.angular);
    }
    k.prev = k.now;
  }
}

void DynamicsSpace::Impl::finish_kinematics() {
  for (Kinematic& k : kinematics) {
    if (k.parked) continue;
    btRigidBody& b = rigid(entries[k.handle]);
    k.linear = b.getLinearVelocity();
    k.angular = b.getAngularVelocity();
    k.prev = k.now;
  }
}

void DynamicsSpace::Impl::flush_parked() {
  for (Handle h : dirty_parked) {
    if (h >= entries.size() || !entries[h].live || entries[h].kinematic == kNoKinematic) continue;
    Kinematic& k = kinematics[entries[h].kinematic];
    if (!k.parked || !k.dirty) continue;
    btRigidBody& b = rigid(entries[h]);
    b.setWorldTransform(k.now);
    update_slack_aabb(still, b, false);
    k.dirty = false;
  }
  dirty_parked.clear();
}

}  // namespace fd

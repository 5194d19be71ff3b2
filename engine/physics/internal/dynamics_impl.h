#pragma once
// Private to engine/physics, for the DynamicsSpace's own files (dynamics_space.cpp,
// kinematic_parking.cpp): what the space keeps, Bullet's objects among it.
#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/internal/bullet_vehicle.h"
#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/dynamics_space.h"

namespace fd {
namespace space_detail {

enum class Kind : uint8_t { Static, Body, Mover };

inline constexpr uint32_t kNoKinematic = UINT32_MAX;

struct Entry {
  Kind kind = Kind::Static;
  uint32_t key = 0;
  std::unique_ptr<BulletShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  bool live = false;
  uint32_t kinematic = kNoKinematic;  // its record in Impl::kinematics, for kinematic bodies
  float reach = 0;                    // metres its wheels' rays reach beyond its bounds, with a vehicle
};

// How far a kinematic body may move (metres) before the broadphase hears of it. Bullet's tree
// re-inserts a leaf and walks both of its trees for new pairs whenever a bounding box leaves the
// one it stored; kinematic bodies teleported every step would do that every step, and the walks
// miss the cache more the more bodies there are. Given a box grown by this much, a body that moves
// a few centimetres a step costs the tree something once in several steps. Pairs only come sooner:
// the narrow phase still decides every contact. Dynamic bodies keep Bullet's own boxes, so their
// pairs, and so the order the solver meets them in, are Bullet's as before.
constexpr btScalar kKinematicBoxSlack = 0.5f;

// As world.updateSingleAabb(&o), with the stored box kept while it still holds the body.
// `keep_moving`: the dynamics world's broadphase is told of an unchanged box too (see below); the
// query world's never collides its tree, so there the call would be wasted.
inline void update_slack_aabb(btCollisionWorld& world, btCollisionObject& o, bool keep_moving = true) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if ((hi - lo).length2() >= btScalar(1e12)) return world.updateSingleAabb(&o);  // Bullet's own complaint
  const btVector3 was_lo = proxy->m_aabbMin;
  const btVector3 was_hi = proxy->m_aabbMax;
  const btVector3 slack(kKinematicBoxSlack, kKinematicBoxSlack, kKinematicBoxSlack);
  const bool holds = was_lo.x() <= lo.x() && was_lo.y() <= lo.y() && was_lo.z() <= lo.z() && hi.x() <= was_hi.x() &&
                     hi.y() <= was_hi.y() && hi.z() <= was_hi.z();
  // Told of the same box, the broadphase only notes that the body is still moving; told of
  // nothing, it would file the body with the fixed ones after two steps and move it back at the
  // next change, which costs more than the walk saved.
  if (holds && !keep_moving) return;
  if (holds) world.getBroadphase()->setAabb(proxy, was_lo, was_hi, world.getDispatcher());
  else world.getBroadphase()->setAabb(proxy, lo - slack, hi + slack, world.getDispatcher());
}


struct SlackWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      if (o->isKinematicObject()) update_slack_aabb(*this, *o);
      else updateSingleAabb(o);
    }
  }
};

}  // namespace space_detail

struct DynamicsSpace::Impl {
  using Entry = space_detail::Entry;
  using Kind = space_detail::Kind;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  space_detail::SlackWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Entry> entries{1};  // entry 0 stays empty: handle 0 is none
  std::vector<uint32_t> free;
  // Declared after the world: the vehicles go first, as they point at its bodies. In the order they
  // were made, so that steps repeat exactly.
  std::vector<std::pair<Handle, std::unique_ptr<BulletVehicle>>> vehicles;

  // ---- kinematic bodies (kinematic_parking.cpp) ----
  // A kinematic body pairs with dynamic bodies only (Bullet files it with the fixed objects), so
  // one with no dynamic body near it needs nothing of the step but its velocity, and nothing of the
  // world but to be found by queries. Such a body is parked: out of the dynamics world, in a world
  // that only answers queries, its pose and velocity kept here in one flat array, so that a step
  // costs it a few reads of its own record instead of Bullet's per-object passes over it.
  struct Kinematic {
    Handle handle = 0;
    bool parked = true;
    bool dirty = false;  // parked, and moved since the query world last heard
    btTransform prev;    // at the last step: where this step's motion starts
    btTransform now;
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};  // of the last step
    btVector3 centre{0, 0, 0};                   // of the bounding sphere, in the body's frame
    btScalar radius = 0;
  };
  std::vector<Kinematic> kinematics;
  std::vector<Handle> dynamic_bodies;  // live, non-kinematic bodies, in the order they were made
  struct Near {
    btVector3 lo, hi;
  };
  std::vector<Near> near_scratch;
  std::vector<Handle> dirty_parked;  // may name bodies since removed or unparked: checked at the flush
  btDefaultCollisionConfiguration still_config;
  btCollisionDispatcher still_dispatcher{&still_config};
  btDbvtBroadphase still_broadphase;
  btCollisionWorld still{&still_dispatcher, &still_broadphase, &still_config};

  void add_kinematic(Handle h);
  void remove_kinematic(Handle h);
  void move_kinematic(Handle h, const btTransform& t, bool before_step);
  // Before the step: parks and unparks, and gives the parked bodies this step's velocity.
  void prepare_kinematics(btScalar seconds);
  void park(Kinematic& k);
  void unpark(Kinematic& k);
  // After the step: the velocities Bullet gave the bodies it stepped.
  void finish_kinematics();
  // Before a query: the query world hears where the parked bodies went.
  void flush_parked();
  const Kinematic* kinematic(Handle h) const {
    uint32_t k = entries[h].kinematic;
    return k == space_detail::kNoKinematic ? nullptr : &kinematics[k];
  }

  Impl() {
    // Static colliders and movers are parked asleep so that the step does not recompute their
    // bounds; whoever moves one updates its bounds at once (see place()).
    world.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (Entry& e : entries) {
      if (!e.live) continue;
      if (e.kinematic != space_detail::kNoKinematic && kinematics[e.kinematic].parked) {
        still.removeCollisionObject(e.object.get());
        continue;
      }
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

}  // namespace fd

#include "engine/physics/trigger_space.h"

#include <cassert>

#include "engine/physics/convert.h"

namespace fd {
namespace {

// Broadphase groups: triggers look for bodies only, bodies for triggers only.
constexpr int kTriggerGroup = 1 << 0;
constexpr int kBodyGroup = 1 << 1;
// Thin box rounding: a trigger box's corners are where a body is judged in or out.
constexpr float kOverlapBoxMargin = 0.005f;

struct Entry {
  TriggerSpace::Role role = TriggerSpace::Role::Trigger;
  uint32_t key = 0;
  std::unique_ptr<BulletShape> shape;
  std::unique_ptr<btCollisionObject> object;
  bool live = false;
};

}  // namespace

struct TriggerSpace::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<Entry> entries{1};  // entry 0 stays empty: handle 0 is none
  std::vector<uint32_t> free;

  ~Impl() {
    for (Entry& e : entries) {
      if (e.live) world.removeCollisionObject(e.object.get());
    }
  }
  Entry& at(Handle h) {
    assert(h > 0 && h < entries.size() && entries[h].live && "stale trigger handle");
    return entries[h];
  }
};

TriggerSpace::TriggerSpace() : impl_(std::make_unique<Impl>()) {}
TriggerSpace::~TriggerSpace() = default;

TriggerSpace::Handle TriggerSpace::add(Role role, uint32_t key, std::span<const ShapeDesc> shapes, Pose pose) {
  assert(!shapes.empty());
  Entry e{role, key, make_bullet_shape(shapes, kOverlapBoxMargin), std::make_unique<btCollisionObject>(), true};
  e.object->setCollisionShape(e.shape->root);
  e.object->setWorldTransform(to_bt(pose));
  e.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  bool trigger = role == Role::Trigger;
  impl_->world.addCollisionObject(e.object.get(), trigger ? kTriggerGroup : kBodyGroup,
                                  trigger ? kBodyGroup : kTriggerGroup);
  Handle h;
  if (!impl_->free.empty()) {
    h = impl_->free.back();
    impl_->free.pop_back();
  } else {
    h = Handle(impl_->entries.size());
    impl_->entries.emplace_back();
  }
  e.object->setUserIndex(int(h));
  impl_->entries[h] = std::move(e);
  return h;
}

void TriggerSpace::set_shapes(Handle h, std::span<const ShapeDesc> shapes) {
  assert(!shapes.empty());
  Entry& e = impl_->at(h);
  // Out and in again: the broadphase drops the pairs, and with them the narrowphase's cached state
  // that still points at the old shape.
  impl_->world.removeCollisionObject(e.object.get());
  e.shape = make_bullet_shape(shapes, kOverlapBoxMargin);
  e.object->setCollisionShape(e.shape->root);
  bool trigger = e.role == Role::Trigger;
  impl_->world.addCollisionObject(e.object.get(), trigger ? kTriggerGroup : kBodyGroup,
                                  trigger ? kBodyGroup : kTriggerGroup);
}

void TriggerSpace::set_pose(Handle h, Pose pose) {
  Entry& e = impl_->at(h);
  e.object->setWorldTransform(to_bt(pose));
  impl_->world.updateSingleAabb(e.object.get());
}

void TriggerSpace::remove(Handle h) {
  Entry& e = impl_->at(h);
  impl_->world.removeCollisionObject(e.object.get());
  e = Entry{};
  impl_->free.push_back(h);
}

void TriggerSpace::overlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Impl& s = *impl_;
  // Bounds were updated by whoever moved what (set_pose); find the pairs whose bounds meet.
  s.world.computeOverlappingPairs();
  // Fresh contact points only: points kept from the last step would describe old places.
  for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i) s.dispatcher.getManifoldByIndexInternal(i)->clearManifold();
  s.dispatcher.dispatchAllCollisionPairs(s.broadphase.getOverlappingPairCache(), s.world.getDispatchInfo(),
                                         &s.dispatcher);
  for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
    bool touching = false;
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() < 0;
    if (!touching) continue;
    const Entry& a = s.entries[uint32_t(m->getBody0()->getUserIndex())];
    const Entry& b = s.entries[uint32_t(m->getBody1()->getUserIndex())];
    if (a.role == b.role) continue;
    out.emplace_back(a.role == Role::Trigger ? a.key : b.key, a.role == Role::Trigger ? b.key : a.key);
  }
}

}  // namespace fd

#include "engine/physics/internal/trigger_space.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cassert>

#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/shape_overlap.h"

namespace fd {
namespace {

struct Entry {
  TriggerSpace::Role role = TriggerSpace::Role::Trigger;
  uint32_t key = 0;
  bool live = false;
  std::vector<ShapeDesc> shapes;   // meshes left out: they have no inside to be in
  std::vector<PlacedShape> placed;  // at the entry's pose
  Vec3 aabb_min, aabb_max;
  btDbvtNode* leaf = nullptr;  // triggers only
  // Bodies only: the triggers whose bounds meet `near_min`..`near_max`, the body's bounds grown by
  // kNearMargin when the tree was last asked, valid while the triggers are as they were then
  // (`near_version`; 0 is never asked).
  Vec3 near_min, near_max;
  std::vector<uint32_t> near;
  uint64_t near_version = 0;
};

// How far a body may wander (metres) before it asks the trigger tree again. The tree's nodes are
// scattered over the heap, so in a big scene every query misses the cache at each level; a body
// that moves a few centimetres a step asks once in several steps instead, and the exact shape test
// still decides every overlap.
constexpr float kNearMargin = 0.5f;

bool meet(const Entry& a, const Entry& b) {
  return a.aabb_min.x <= b.aabb_max.x && b.aabb_min.x <= a.aabb_max.x && a.aabb_min.y <= b.aabb_max.y &&
         b.aabb_min.y <= a.aabb_max.y && a.aabb_min.z <= b.aabb_max.z && b.aabb_min.z <= a.aabb_max.z;
}

bool inside(const Entry& e) {
  return e.aabb_min.x >= e.near_min.x && e.aabb_min.y >= e.near_min.y && e.aabb_min.z >= e.near_min.z &&
         e.aabb_max.x <= e.near_max.x && e.aabb_max.y <= e.near_max.y && e.aabb_max.z <= e.near_max.z;
}

btDbvtVolume volume_of(const Entry& e) { return btDbvtVolume::FromMM(to_bt(e.aabb_min), to_bt(e.aabb_max)); }

// Collects the triggers whose bounds meet a body's.
struct Candidates : btDbvt::ICollide {
  std::vector<uint32_t>* out = nullptr;
  void Process(const btDbvtNode* leaf) override { out->push_back(uint32_t(leaf->dataAsInt)); }
};

}  // namespace

// Triggers sit in a bounding-volume tree; bodies are not kept in one, since most of them move every
// step: each body asks the tree for the triggers its bounds meet, then shapes are tested exactly.
struct TriggerSpace::Impl {
  btDbvt tree;
  std::vector<Entry> entries{1};  // entry 0 stays empty: handle 0 is none
  std::vector<uint32_t> free;
  std::vector<Handle> bodies;     // live body entries
  btNodeStack stack;              // reused by every query
  uint64_t version = 1;           // moves on whenever any trigger is added, moved or removed

  Entry& at(Handle h) {
    assert(h > 0 && h < entries.size() && entries[h].live && "stale trigger handle");
    return entries[h];
  }
  void place_all(Entry& e, Pose pose) {
    e.placed.clear();
    bool first = true;
    for (const ShapeDesc& d : e.shapes) {
      PlacedShape p = place(d, pose.position, pose.rotation);
      e.aabb_min = first ? p.aabb_min : Vec3{std::min(e.aabb_min.x, p.aabb_min.x), std::min(e.aabb_min.y, p.aabb_min.y),
                                             std::min(e.aabb_min.z, p.aabb_min.z)};
      e.aabb_max = first ? p.aabb_max : Vec3{std::max(e.aabb_max.x, p.aabb_max.x), std::max(e.aabb_max.y, p.aabb_max.y),
                                             std::max(e.aabb_max.z, p.aabb_max.z)};
      first = false;
      e.placed.push_back(p);
    }
  }
  void set_shapes(Entry& e, std::span<const ShapeDesc> shapes) {
    e.shapes.clear();
    for (const ShapeDesc& d : shapes) {
      if (d.kind != ShapeKind::Mesh) e.shapes.push_back(d);
    }
  }
  void refit(Entry& e, Handle h) {
    if (e.role != Role::Trigger) return;
    ++version;
    if (e.placed.empty()) {
      if (e.leaf) tree.remove(e.leaf);
      e.leaf = nullptr;
      return;
    }
    btDbvtVolume v = volume_of(e);
    if (e.leaf) {
      tree.update(e.leaf, v);
    } else {
      e.leaf = tree.insert(v, nullptr);
      e.leaf->dataAsInt = int(h);
    }
  }
};

TriggerSpace::TriggerSpace() : impl_(std::make_unique<Impl>()) {}
TriggerSpace::~TriggerSpace() = default;

TriggerSpace::Handle TriggerSpace::add(Role role, uint32_t key, std::span<const ShapeDesc> shapes, Pose pose) {
  Impl& s = *impl_;
  Handle h;
  if (!s.free.empty()) {
    h = s.free.back();
    s.free.pop_back();
  } else {
    h = Handle(s.entries.size());
    s.entries.emplace_back();
  }
  Entry& e = s.entries[h];
  e = Entry{};
  e.role = role;
  e.key = key;
  e.live = true;
  s.set_shapes(e, shapes);
  s.place_all(e, pose);
  s.refit(e, h);
  if (role == Role::Body) s.bodies.push_back(h);
  return h;
}

void TriggerSpace::set_shapes(Handle h, std::span<const ShapeDesc> shapes, Pose pose) {
  Entry& e = impl_->at(h);
  impl_->set_shapes(e, shapes);
  impl_->place_all(e, pose);
  impl_->refit(e, h);
}

void TriggerSpace::set_pose(Handle h, Pose pose) {
  Entry& e = impl_->at(h);
  impl_->place_all(e, pose);
  impl_->refit(e, h);
}

void TriggerSpace::remove(Handle h) {
  Impl& s = *impl_;
  Entry& e = s.at(h);
  if (e.leaf) s.tree.remove(e.leaf);
  if (e.role == Role::Trigger) ++s.version;
  if (e.role == Role::Body) std::erase(s.bodies, h);
  e = Entry{};
  s.free.push_back(h);
}

void TriggerSpace::overlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Impl& s = *impl_;
  if (!s.tree.m_root) return;
  Candidates collect;
  for (Handle bh : s.bodies) {
    Entry& body = s.entries[bh];
    if (body.placed.empty()) continue;
    if (body.near_version != s.version || !inside(body)) {
      const Vec3 grow{kNearMargin, kNearMargin, kNearMargin};
      body.near_min = body.aabb_min - grow;
      body.near_max = body.aabb_max + grow;
      body.near_version = s.version;
      body.near.clear();
      collect.out = &body.near;
      btDbvtVolume near = btDbvtVolume::FromMM(to_bt(body.near_min), to_bt(body.near_max));
      s.tree.collideTVNoStackAlloc(s.tree.m_root, near, s.stack, collect);
    }
    for (uint32_t th : body.near) {
      const Entry& trigger = s.entries[th];
      if (!meet(trigger, body)) continue;
      bool hit = false;
      for (const PlacedShape& part : body.placed) {
        if ((hit = fd::overlaps(trigger.placed[0], part))) break;
      }
      if (hit) out.emplace_back(trigger.key, body.key);
    }
  }
}

}  // namespace fd

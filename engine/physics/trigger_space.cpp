#include "engine/physics/trigger_space.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cassert>

#include "engine/physics/convert.h"
#include "engine/physics/shape_overlap.h"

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
};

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
  std::vector<uint32_t> candidates;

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
  if (e.role == Role::Body) std::erase(s.bodies, h);
  e = Entry{};
  s.free.push_back(h);
}

void TriggerSpace::overlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Impl& s = *impl_;
  if (!s.tree.m_root) return;
  Candidates collect;
  collect.out = &s.candidates;
  for (Handle bh : s.bodies) {
    const Entry& body = s.entries[bh];
    if (body.placed.empty()) continue;
    s.candidates.clear();
    s.tree.collideTVNoStackAlloc(s.tree.m_root, volume_of(body), s.stack, collect);
    for (uint32_t th : s.candidates) {
      const Entry& trigger = s.entries[th];
      bool hit = false;
      for (const PlacedShape& part : body.placed) {
        if ((hit = fd::overlaps(trigger.placed[0], part))) break;
      }
      if (hit) out.emplace_back(trigger.key, body.key);
    }
  }
}

}  // namespace fd

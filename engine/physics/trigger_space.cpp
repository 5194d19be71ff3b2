#include "engine/physics/internal/trigger_space.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/internal/shape_overlap.h"
#include "engine/physics/internal/trigger_grid.h"

namespace fd {
namespace {

// A trigger near a body, as the body keeps it.
struct NearTrigger {
  uint32_t key = 0;
  PlacedShape shape;
};

struct Entry {
  TriggerSpace::Role role = TriggerSpace::Role::Trigger;
  uint32_t key = 0;
  bool live = false;
  std::vector<ShapeDesc> shapes;   // meshes left out: they have no inside to be in
  std::vector<PlacedShape> placed;  // at the entry's pose
  Vec3 aabb_min, aabb_max;
  // Bodies only: the triggers whose bounds meet `near_min`..`near_max`, the body's bounds grown by
  // kNearMargin when the tree was last asked, valid while the triggers are as they were then
  // (`near_version`; 0 is never asked). Each carries a copy of its trigger's key and placed shape, so
  // that a step reads the body's own memory only: with thousands of triggers, reading each one's
  // entry again every step is a cache miss per body, and the misses grow faster than the count.
  Vec3 near_min, near_max;
  std::vector<NearTrigger> near;
  uint64_t near_version = 0;
  Vec3 last_min;    // aabb_min at the last test, to tell how fast it goes
  float pace = 0;   // metres it moved between its last two tests (the largest axis)
};


// How far a body may wander (metres) before it asks the trigger grid again: a body that moves a few
// centimetres a step asks once in several steps, and the exact shape test still decides every overlap.
// A faster one gets room for kNearSteps of its moves, up to kMaxNearMargin, so that it too asks
// only now and then; the triggers it keeps near are then a few more, each one a bounds test a step.
constexpr float kNearMargin = 0.5f;
constexpr float kNearSteps = 12;
constexpr float kMaxNearMargin = 1.5f;

bool meet(const PlacedShape& a, const Entry& b) {
  return a.aabb_min.x <= b.aabb_max.x && b.aabb_min.x <= a.aabb_max.x && a.aabb_min.y <= b.aabb_max.y &&
         b.aabb_min.y <= a.aabb_max.y && a.aabb_min.z <= b.aabb_max.z && b.aabb_min.z <= a.aabb_max.z;
}

bool inside(const Entry& e) {
  return e.aabb_min.x >= e.near_min.x && e.aabb_min.y >= e.near_min.y && e.aabb_min.z >= e.near_min.z &&
         e.aabb_max.x <= e.near_max.x && e.aabb_max.y <= e.near_max.y && e.aabb_max.z <= e.near_max.z;
}

}  // namespace

// Triggers sit in a grid, made again whenever one changes; bodies are not, since most of them move
// every step: each body asks the grid for the triggers its bounds meet, then shapes are tested exactly.
struct TriggerSpace::Impl {
  TriggerGrid grid;
  std::vector<Entry> entries{1};  // entry 0 stays empty: handle 0 is none
  std::vector<uint32_t> free;
  std::vector<Handle> bodies;     // live body entries
  std::vector<uint32_t> found;    // reused by every query
  uint64_t version = 1;           // moves on whenever any trigger is added, moved or removed
  uint64_t grid_version = 0;      // the version the grid was made at

  void make_grid() {
    grid.clear();
    for (Handle h = 1; h < entries.size(); ++h) {
      const Entry& e = entries[h];
      if (e.live && e.role == Role::Trigger && !e.placed.empty()) grid.add(h, e.aabb_min, e.aabb_max);
    }
    grid.build();
    grid_version = version;
  }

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
  void refit(const Entry& e) {
    if (e.role == Role::Trigger) ++version;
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
  s.refit(e);
  if (role == Role::Body) s.bodies.push_back(h);
  return h;
}

void TriggerSpace::set_shapes(Handle h, std::span<const ShapeDesc> shapes, Pose pose) {
  Entry& e = impl_->at(h);
  impl_->set_shapes(e, shapes);
  impl_->place_all(e, pose);
  impl_->refit(e);
}

void TriggerSpace::set_pose(Handle h, Pose pose) {
  Entry& e = impl_->at(h);
  impl_->place_all(e, pose);
  impl_->refit(e);
}

void TriggerSpace::remove(Handle h) {
  Impl& s = *impl_;
  Entry& e = s.at(h);
  if (e.role == Role::Trigger) ++s.version;
  if (e.role == Role::Body) std::erase(s.bodies, h);
  e = Entry{};
  s.free.push_back(h);
}

void TriggerSpace::prefetch(Handle h) const {
  if (h >= impl_->entries.size()) return;
  const Entry& e = impl_->entries[h];
  __builtin_prefetch(&e);
  __builtin_prefetch(reinterpret_cast<const char*>(&e) + 64);
}

namespace {
// Bodies ahead of the one being tested whose entry, then placed shapes and nearby triggers, are
// asked for: entries sit in one array but in the order bodies joined, and their lists on the heap.
constexpr size_t kAheadEntry = 8;
constexpr size_t kAheadLists = 4;
}  // namespace

void TriggerSpace::overlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Impl& s = *impl_;
  if (s.grid_version != s.version) s.make_grid();
  if (s.grid.size() == 0) return;
  for (size_t b = 0; b < s.bodies.size(); ++b) {
    if (b + kAheadEntry < s.bodies.size()) prefetch(s.bodies[b + kAheadEntry]);
    if (b + kAheadLists < s.bodies.size()) {
      const Entry& next = s.entries[s.bodies[b + kAheadLists]];
      if (!next.placed.empty()) __builtin_prefetch(next.placed.data());
      if (!next.near.empty()) __builtin_prefetch(next.near.data());
    }
    Entry& body = s.entries[s.bodies[b]];
    if (body.placed.empty()) continue;
    const Vec3 moved = body.aabb_min - body.last_min;
    body.pace = std::max({std::fabs(moved.x), std::fabs(moved.y), std::fabs(moved.z)});
    body.last_min = body.aabb_min;
    if (body.near_version != s.version || !inside(body)) {
      // A first test measures its move from the origin and takes the most room; NaN takes the least.
      float margin = std::min(kMaxNearMargin, kNearSteps * body.pace);
      if (!(margin > kNearMargin)) margin = kNearMargin;
      const Vec3 grow{margin, margin, margin};
      body.near_min = body.aabb_min - grow;
      body.near_max = body.aabb_max + grow;
      body.near_version = s.version;
      s.found.clear();
      s.grid.query(body.near_min, body.near_max, s.found);
      body.near.clear();
      for (uint32_t th : s.found) body.near.push_back({s.entries[th].key, s.entries[th].placed[0]});
    }
    for (const NearTrigger& trigger : body.near) {
      if (!meet(trigger.shape, body)) continue;
      bool hit = false;
      for (const PlacedShape& part : body.placed) {
        if ((hit = fd::overlaps(trigger.shape, part))) break;
      }
      if (hit) out.emplace_back(trigger.key, body.key);
    }
  }
}

}  // namespace fd

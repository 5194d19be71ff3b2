// PLACEHOLDER until the physics world is on this branch; see the header.
#include "bench/peer_overlap_placeholder.h"

#include <algorithm>
#include <cmath>

namespace fd::bench {

namespace {
// Rounds down rather than towards zero, so -0.5 m falls in cell -1 and not in cell 0 with +0.5 m.
int cell_of(float v, float cell) { return int(std::floor(v / cell)); }
}  // namespace

// Appending keeps the indices already held in the bodies' lists valid; the grid is rebuilt at the
// next step.
void OverlapPlaceholder::add_trigger(ObjectId object, Vec3 centre, Vec3 half) {
  triggers_.push_back({object, centre - half, centre + half});
  grid_built_ = false;
}

void OverlapPlaceholder::add_body(ObjectId object, float radius) { bodies_.push_back({object, radius, {}, {}}); }

void OverlapPlaceholder::build_grid() {
  grid_built_ = true;
  cells_.clear();
  // The width and depth are then still 0, so the cell ranges in fixed_step come out empty.
  if (triggers_.empty()) return;
  int max_x = cell_of(triggers_[0].max.x, kCell), max_z = cell_of(triggers_[0].max.z, kCell);
  min_x_ = cell_of(triggers_[0].min.x, kCell);
  min_z_ = cell_of(triggers_[0].min.z, kCell);
  for (const Trigger& t : triggers_) {
    min_x_ = std::min(min_x_, cell_of(t.min.x, kCell));
    min_z_ = std::min(min_z_, cell_of(t.min.z, kCell));
    max_x = std::max(max_x, cell_of(t.max.x, kCell));
    max_z = std::max(max_z, cell_of(t.max.z, kCell));
  }
  // Both end cells count: cells -2 to 1 make a width of 4.
  width_ = max_x - min_x_ + 1;
  depth_ = max_z - min_z_ + 1;
  cells_.resize(size_t(width_) * size_t(depth_));
  // A box across a cell border is listed in every cell it touches, so a body may find it more than
  // once.
  for (uint32_t i = 0; i < triggers_.size(); ++i) {
    const Trigger& t = triggers_[i];
    for (int z = cell_of(t.min.z, kCell); z <= cell_of(t.max.z, kCell); ++z) {
      for (int x = cell_of(t.min.x, kCell); x <= cell_of(t.max.x, kCell); ++x)
        cells_[size_t(z - min_z_) * size_t(width_) + size_t(x - min_x_)].push_back(i);
    }
  }
}

// Trigger handlers run inside this loop while b refers into bodies_, so they must not add bodies
// or triggers.
void OverlapPlaceholder::fixed_step(World& world, float) {
  if (!grid_built_) build_grid();
  for (Body& b : bodies_) {
    SceneObject* o = world.get(b.object);
    // The inside list is kept as it was, and no exit is sent for a missing object.
    if (!o) continue;
    Vec3 p = o->position();
    b.now.clear();
    // Clamping keeps the lookup within the grid. A body beyond it gets an empty range (cells 6 to
    // 7 of a width of 4 give x0 = 6, x1 = 3) but still reaches the comparison below, so its exits
    // are sent.
    int x0 = std::max(cell_of(p.x - b.radius, kCell) - min_x_, 0);
    int x1 = std::min(cell_of(p.x + b.radius, kCell) - min_x_, width_ - 1);
    int z0 = std::max(cell_of(p.z - b.radius, kCell) - min_z_, 0);
    int z1 = std::min(cell_of(p.z + b.radius, kCell) - min_z_, depth_ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        for (uint32_t t : cells_[size_t(z) * size_t(width_) + size_t(x)]) {
          const Trigger& box = triggers_[t];
          Vec3 nearest{std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
                       std::clamp(p.z, box.min.z, box.max.z)};
          // Squared distance to the closest point of the box, compared strictly: a sphere that
          // just touches is outside.
          if (dot(p - nearest, p - nearest) < b.radius * b.radius) b.now.push_back(t);
        }
      }
    }
    // Removes the repeats from neighbouring cells; the walk below needs sorted lists without
    // duplicates.
    std::sort(b.now.begin(), b.now.end());
    b.now.erase(std::unique(b.now.begin(), b.now.end()), b.now.end());
    // Both lists are sorted: one walk finds who came and who went.
    size_t i = 0, k = 0;
    // With inside {2, 5} and now {5, 7}, it sends exit for 2, passes over 5 and sends enter for 7.
    while (i < b.inside.size() || k < b.now.size()) {
      if (k == b.now.size() || (i < b.inside.size() && b.inside[i] < b.now[k])) {
        world.dispatch_trigger(World::TriggerPhase::Exit, triggers_[b.inside[i++]].object, b.object);
      } else if (i == b.inside.size() || b.now[k] < b.inside[i]) {
        world.dispatch_trigger(World::TriggerPhase::Enter, triggers_[b.now[k++]].object, b.object);
      } else {
        ++i;
        ++k;
      }
    }
    // Swapping keeps both buffers' memory for later steps; the old list is cleared when the body
    // is next tested.
    b.inside.swap(b.now);
  }
}

}  // namespace fd::bench

// The grid only narrows down candidates; a trigger it fails to name is an overlap never seen. So
// every answer is checked against testing every item, over scenes that cross the cases the grid
// treats apart: items over many cells, items too big for cells, negative and far coordinates.
#include "engine/physics/internal/trigger_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace fd {
namespace {

struct Box {
  uint32_t id;
  Vec3 min, max;
};

bool meet(const Box& a, Vec3 min, Vec3 max) {
  return a.min.x <= max.x && min.x <= a.max.x && a.min.y <= max.y && min.y <= a.max.y && a.min.z <= max.z &&
         min.z <= a.max.z;
}

std::vector<uint32_t> by_testing_all(const std::vector<Box>& boxes, Vec3 min, Vec3 max) {
  std::vector<uint32_t> out;
  for (const Box& b : boxes)
    if (meet(b, min, max)) out.push_back(b.id);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<uint32_t> by_grid(TriggerGrid& grid, Vec3 min, Vec3 max) {
  std::vector<uint32_t> out;
  grid.query(min, max, out);
  std::sort(out.begin(), out.end());
  return out;
}

Box random_box(std::mt19937& rng, uint32_t id, float spread, float largest, Vec3 offset) {
  std::uniform_real_distribution<float> where(-spread, spread), size(0.01f, largest);
  Vec3 c = offset + Vec3{where(rng), where(rng) * 0.1f, where(rng)};
  Vec3 h{size(rng), size(rng), size(rng)};
  return {id, c - h, c + h};
}

TEST(TriggerGrid, NamesExactlyTheItemsWhoseBoundsMeetTheQueryEachOnce) {
  struct Scene {
    const char* name;
    float spread, largest_item, largest_query;
    Vec3 offset;
  };
  const Scene scenes[] = {
      {"small items, small queries", 50, 2, 2},
      {"items over many cells", 50, 12, 3},
      {"items too big for cells", 200, 120, 4},
      {"queries too big for cells", 100, 3, 80},
      {"below zero and far from the origin", 50, 3, 3, {-1e5f, -300, -2e5f}},
  };
  for (const Scene& s : scenes) {
    std::mt19937 rng(7);
    std::vector<Box> boxes;
    TriggerGrid grid;
    for (uint32_t id = 0; id < 400; ++id) {
      boxes.push_back(random_box(rng, id * 3 + 1, s.spread, s.largest_item, s.offset));
      grid.add(boxes.back().id, boxes.back().min, boxes.back().max);
    }
    grid.build();
    size_t hits = 0;
    for (int q = 0; q < 300; ++q) {
      Box query = random_box(rng, 0, s.spread, s.largest_query, s.offset);
      std::vector<uint32_t> got = by_grid(grid, query.min, query.max);
      ASSERT_EQ(got, by_testing_all(boxes, query.min, query.max)) << s.name << ", query " << q;
      hits += got.size();
    }
    EXPECT_GT(hits, 0u) << s.name << ": the queries must find something for the comparison to mean much";
  }
}

TEST(TriggerGrid, EdgesTouchingCountAcrossCellBordersAndUnplaceableBoundsAreNeverNamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  TriggerGrid grid;
  grid.add(1, {-4, 0, 0}, {0, 1, 1});                 // ends exactly on a cell border
  grid.add(2, {nan, 0, 0}, {1, 1, 1});                // a broken pose
  grid.add(3, {-inf, -inf, -inf}, {inf, inf, inf});   // everywhere
  grid.add(4, {-8.5f, -8.5f, -8.5f}, {-8.1f, -8.1f, -8.1f});
  grid.build();
  EXPECT_EQ(by_grid(grid, {0, 0.5f, 0.5f}, {0.1f, 0.6f, 0.6f}), (std::vector<uint32_t>{1, 3})) << "touching meets";
  EXPECT_EQ(by_grid(grid, {-8.2f, -8.2f, -8.2f}, {-8.2f, -8.2f, -8.2f}), (std::vector<uint32_t>{3, 4}));
  EXPECT_EQ(by_grid(grid, {nan, nan, nan}, {nan, nan, nan}), (std::vector<uint32_t>{}));

  // Cleared and built again, it forgets the old items.
  grid.clear();
  grid.add(9, {0, 0, 0}, {1, 1, 1});
  grid.build();
  EXPECT_EQ(by_grid(grid, {-10, -10, -10}, {10, 10, 10}), (std::vector<uint32_t>{9}));
}

}  // namespace
}  // namespace fd

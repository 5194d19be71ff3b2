// The order the merged cells draw in: standing scenery near to far, then the ground's flat layers
// with the highest first, so a road is shaded before the grass under it and the grass only where
// it shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/internal/scene_pass.h"

namespace fd::test {
namespace {

GpuBatch batch(int id, Vec3 lo, Vec3 hi) {
  GpuBatch b;
  b.material = id;
  b.bounds_min = lo;
  b.bounds_max = hi;
  return b;
}

TEST(MergedCells, StandingCellsDrawNearToFarAndGroundLayersLastHighestFirst) {
  std::vector<GpuBatch> cells = {
      batch(0, {-150, -0.01f, -150}, {150, 0, 150}),   // the grass under everything, around the eye
      batch(1, {40, 0, -5}, {50, 6, 5}),               // a far house
      batch(2, {-4, 0, -46}, {4, 0.02f, 46}),          // a road, on the grass
      batch(3, {5, 0, -5}, {10, 3, 5}),                // a near house
      batch(4, {-2, 0.02f, -40}, {-1.8f, 0.03f, 40}),  // the road's marks
      batch(5, {-8, 0, -8}, {-6, 0.1f, -6}),           // a floor, thicker than a road but still flat
  };
  std::vector<const GpuBatch*> merged;
  for (const GpuBatch& b : cells) merged.push_back(&b);
  order_batches(merged, {0, 1.7f, 0});
  std::vector<int> order;
  for (const GpuBatch* b : merged) order.push_back(b->material);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 4, 2, 0}));
}

}  // namespace
}  // namespace fd::test

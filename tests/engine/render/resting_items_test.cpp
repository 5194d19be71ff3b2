// Moving-kind items that stand still long enough rest (their shadows go to the kept map); any change
// of transform, or a frame unseen, makes them move again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/internal/resting_items.h"
#include "engine/render/mesh_builder.h"

namespace fd::test {
namespace {

DrawItem item_at(float x, uint32_t index) {
  DrawItem d = make_draw_item(builtin_mesh_index("box"), 0, Mat4::trs({x, 0, 0}, Quat{}, Vec3::one()), Vec3::one(), true);
  d.renderer = ComponentId{index, 1};
  return d;
}

TEST(RestingItems, AnItemRestsOnlyAfterKeepingItsTransformForTheRestFrames) {
  RestingItems rest;
  std::vector<DrawItem> items{item_at(0, 1), item_at(5, 2)};
  for (uint32_t f = 0; f < RestingItems::kRestFrames; ++f) {
    rest.update(items);
    EXPECT_FALSE(items[0].resting) << "frame " << f;
  }
  rest.update(items);
  EXPECT_TRUE(items[0].resting);
  EXPECT_TRUE(items[1].resting);
  // The least move starts it over; the other keeps resting.
  items[0] = item_at(0.0001f, 1);
  rest.update(items);
  EXPECT_FALSE(items[0].resting);
  EXPECT_TRUE(items[1].resting);
}

TEST(RestingItems, AnItemUnseenForAFrameOrWithoutARendererDoesNotRest) {
  RestingItems rest;
  std::vector<DrawItem> both{item_at(0, 1), item_at(5, 2)};
  DrawItem anonymous = item_at(9, 0);
  anonymous.renderer = {};
  both.push_back(anonymous);
  for (uint32_t f = 0; f <= RestingItems::kRestFrames; ++f) rest.update(both);
  EXPECT_TRUE(both[0].resting);
  EXPECT_FALSE(both[2].resting);
  // The second one is hidden for a frame: it may have moved meanwhile, and is forgotten.
  std::vector<DrawItem> first{both[0]};
  rest.update(first);
  EXPECT_TRUE(first[0].resting);
  EXPECT_EQ(rest.tracked(), 1u);
  rest.update(both);
  EXPECT_TRUE(both[0].resting);
  EXPECT_FALSE(both[1].resting);
}

}  // namespace
}  // namespace fd::test

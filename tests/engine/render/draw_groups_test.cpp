// Instanced groups: the colour pass draws near to far from the eye, the shadow pass's casters keep
// one order wherever the eye is, so the kept shadow map is not drawn again as the player walks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/internal/draw_groups.h"
#include "engine/render/internal/renderer_gpu.h"
#include "engine/render/mesh_builder.h"

namespace fd::test {
namespace {

// Five small boxes in a row along x, inside the unit box an identity view sees.
std::vector<DrawItem> row_of_boxes() {
  std::vector<DrawItem> items;
  int box = builtin_mesh_index("box");
  for (float x : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
    items.push_back(make_draw_item(box, 0, Mat4::trs({x, 0, 0}, Quat{}, Vec3{0.05f, 0.05f, 0.05f}), Vec3::one(), true));
  }
  return items;
}

// The x of each instance, in the order the groups draw them.
std::vector<float> drawn_xs(const std::vector<DrawItem>& items, GroupOptions options, Vec3 eye,
                            InstanceBuffer& instances, std::vector<DrawGroup>& groups) {
  LodView lod;
  lod.eye = eye;
  lod.orthographic = true;  // one detail for all: only the order is under test
  instances.clear();
  groups.clear();
  build_draw_groups(items, nullptr, frustum_of(Mat4::identity()), lod, options, instances, groups);
  std::vector<float> xs;
  for (uint32_t i = 0; i < instances.size(); ++i) xs.push_back(instances.data()[i].model[12]);
  return xs;
}

TEST(DrawGroups, TheColourPassDrawsNearToFarAndTheShadowPassInOneOrderFromAnyEye) {
  std::vector<DrawItem> items = row_of_boxes();
  InstanceBuffer instances;
  std::vector<DrawGroup> groups;
  const Vec3 left{-5, 0, 0}, right{5, 0, 0};

  EXPECT_EQ(drawn_xs(items, {true, false}, left, instances, groups),
            (std::vector<float>{-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}));
  EXPECT_EQ(drawn_xs(items, {true, false}, right, instances, groups),
            (std::vector<float>{0.8f, 0.4f, 0.0f, -0.4f, -0.8f}));

  std::vector<float> from_left = drawn_xs(items, {false, true}, left, instances, groups);
  EXPECT_EQ(from_left, (std::vector<float>{-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}));
  EXPECT_EQ(drawn_xs(items, {false, true}, right, instances, groups), from_left);
}

TEST(DrawGroups, TheStillCastersSignatureHoldsAsTheEyeMovesAndChangesWhenACasterDoes) {
  std::vector<DrawItem> items = row_of_boxes();
  InstanceBuffer instances;
  std::vector<DrawGroup> groups;
  ShadowPlan plan;  // no moving casters: every group is a still one
  auto signature = [&](Vec3 eye) {
    drawn_xs(items, {false, true}, eye, instances, groups);
    return ShadowMapState::still_signature(plan, 1, groups, instances);
  };
  uint64_t walked_from = signature({-5, 0, 0});
  EXPECT_EQ(signature({5, 0, 0}), walked_from);
  EXPECT_EQ(signature({0, 0, -3}), walked_from);

  items[2] = make_draw_item(items[2].mesh, 0, Mat4::trs({0.1f, 0, 0}, Quat{}, Vec3{0.05f, 0.05f, 0.05f}),
                            Vec3::one(), true);
  EXPECT_NE(signature({-5, 0, 0}), walked_from);
}

}  // namespace
}  // namespace fd::test

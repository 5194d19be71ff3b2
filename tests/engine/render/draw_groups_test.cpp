// Instanced groups: the colour pass draws near to far from the eye, the shadow pass's casters keep
// one order wherever the eye is, so the kept shadow map is not drawn again as the player walks.
#include <gtest/gtest.h>

#include <cmath>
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

TEST(DrawGroups, ThingsUnderAFewPixelsAreLeftOutOfAPerspectiveViewOnly) {
  int box = builtin_mesh_index("box");
  auto item = [&](float radius, float z) {
    // A box's bounding radius is half its diagonal: scale it to the radius wanted.
    float side = 2 * radius / std::sqrt(3.0f);
    return make_draw_item(box, 0, Mat4::trs({0, 0, z}, Quat{}, Vec3{side, side, side}), Vec3::one(), true);
  };
  // At 100 pixels a metre seen from 1 m, a 0.05 m radius looks half a pixel at 10 m, 0.02 m at 4 m.
  std::vector<DrawItem> items = {item(0.05f, 0), item(0.02f, 0), item(0.4f, 0)};
  struct Case {
    Vec3 eye;
    bool orthographic;
    size_t drawn;
  } cases[] = {
      {{0, 0, -3}, false, 3},    // all over half a pixel
      {{0, 0, -6}, false, 2},    // the smallest one is under
      {{0, 0, -40}, false, 1},   // only the large one is left
      {{0, 0, -40}, true, 3},    // an orthographic view's sizes do not shrink with distance
  };
  for (const Case& c : cases) {
    LodView lod;
    lod.eye = c.eye;
    lod.pixels_per_metre = 100;
    lod.orthographic = c.orthographic;
    GroupOptions options{true, false};
    options.min_pixels = 0.5f;
    InstanceBuffer instances;
    std::vector<DrawGroup> groups;
    build_draw_groups(items, nullptr, frustum_of(Mat4::identity()), lod, options, instances, groups);
    EXPECT_EQ(instances.size(), c.drawn) << "eye at z " << c.eye.z << (c.orthographic ? " (orthographic)" : "");
  }
}

TEST(DrawGroups, GroupsDrawNearestFirstAndPlanesLastWithTheirInstancesInPlace) {
  int box = builtin_mesh_index("box"), plane = builtin_mesh_index("plane");
  auto at = [](int mesh, int material, float x) {
    return make_draw_item(mesh, material, Mat4::trs({x, 0, 0}, Quat{}, Vec3{0.05f, 0.05f, 0.05f}), Vec3::one(), true);
  };
  // Material 0 sorts first but stands far from the eye; the plane is nearest of all.
  std::vector<DrawItem> items = {at(box, 0, 0.8f), at(box, 1, -0.4f), at(box, 2, 0.2f), at(plane, 0, -0.8f)};
  InstanceBuffer instances;
  std::vector<DrawGroup> groups;
  drawn_xs(items, {true, false}, {-5, 0, 0}, instances, groups);
  order_front_to_back(groups.data(), groups.size());
  ASSERT_EQ(groups.size(), 4u);
  std::vector<int> materials, meshes;
  std::vector<float> xs;  // each group's instance: the groups moved, their instances did not
  for (const DrawGroup& g : groups) {
    materials.push_back(g.material);
    meshes.push_back(g.mesh);
    xs.push_back(instances.data()[g.first].model[12]);
  }
  EXPECT_EQ(materials, (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(meshes, (std::vector<int>{box, box, box, plane}));
  EXPECT_EQ(xs, (std::vector<float>{-0.4f, 0.2f, 0.8f, -0.8f}));
}

}  // namespace
}  // namespace fd::test

// The pieces of the shadow map copied back under moving casters: they hold every texel a caster can
// write, stay inside the map, and turn into one whole copy when pieces would cost more.
#include <gtest/gtest.h>

#include "engine/render/camera_math.h"
#include "engine/render/internal/shadow_regions.h"

namespace fd::test {
namespace {

constexpr int kSize = 1024;

// The sun straight down over a 40 m sphere around the origin.
Mat4 sun_from_above() { return shadow_view_projection({0, -1, 0}, {0, 0, 0}, 40, 80, kSize); }

bool holds(const TexelRect& r, float x, float y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

TEST(ShadowRegions, ACastersTexelsHoldEveryPointOfItsSphereSeenFromTheSun) {
  Mat4 m = sun_from_above();
  struct Case {
    Vec3 centre;
    float radius;
  } cases[] = {{{0, 0, 0}, 1}, {{12.3f, 2, -7.7f}, 0.4f}, {{-30, 5, 25}, 3}, {{0, 0, 0}, 0.01f}};
  for (const Case& c : cases) {
    TexelRect r = caster_texels(m, kSize, c.centre, c.radius);
    ASSERT_FALSE(r.empty());
    // Points on the sphere's rim in every direction, as map texels.
    for (int i = 0; i < 64; ++i) {
      float a = float(i) / 64 * 6.2831853f;
      for (Vec3 d : {Vec3{std::cos(a), 0, std::sin(a)}, Vec3{std::cos(a), std::sin(a), 0}, Vec3{0, std::cos(a), std::sin(a)}}) {
        Vec3 p = m.transform_point(c.centre + d * c.radius);
        float tx = (p.x + 1) * 0.5f * kSize, ty = (p.y + 1) * 0.5f * kSize;
        EXPECT_TRUE(holds(r, tx, ty)) << "centre " << c.centre.x << "," << c.centre.z << " texel " << tx << "," << ty;
      }
    }
    // And not much more: the box of the sphere's disc with a couple of texels' margin.
    float texels_per_metre = kSize / (2 * 40.0f) * 1.1f;
    EXPECT_LE(r.x1 - r.x0, 2 * c.radius * texels_per_metre * 1.2f + 6);
  }
}

TEST(ShadowRegions, ACasterOffTheMapCoversNothingAndOneAtItsEdgeIsClipped) {
  Mat4 m = sun_from_above();
  EXPECT_TRUE(caster_texels(m, kSize, {500, 0, 0}, 1).empty());
  TexelRect edge = caster_texels(m, kSize, {60, 0, 0}, 30);
  ASSERT_FALSE(edge.empty());
  EXPECT_GE(edge.x0, 0);
  EXPECT_LE(edge.x1, kSize);
  EXPECT_GE(edge.y0, 0);
  EXPECT_LE(edge.y1, kSize);
}

TEST(ShadowRegions, OverlappingPiecesMergeAndApartOnesStaySeparate) {
  ShadowRegions set(kSize);
  set.add({10, 10, 20, 20});
  set.add({100, 100, 110, 110});
  set.add({18, 15, 30, 25});  // overlaps the first
  set.add({});                // nothing
  auto rects = set.rects();
  ASSERT_EQ(rects.size(), 2u);
  bool merged = false;
  for (const TexelRect& r : rects) merged |= r.x0 == 10 && r.y0 == 10 && r.x1 == 30 && r.y1 == 25;
  EXPECT_TRUE(merged);
  // A piece that bridges both leaves one that holds all three.
  set.add({25, 20, 105, 105});
  rects = set.rects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].x0, 10);
  EXPECT_EQ(rects[0].y1, 110);
  EXPECT_FALSE(set.whole());
}

TEST(ShadowRegions, ManyOrLargePiecesBecomeOneCopyOfTheWholeMap) {
  ShadowRegions large(kSize);
  large.add({0, 0, kSize / 2 + 10, kSize / 2 + 10});
  EXPECT_TRUE(large.whole());
  ShadowRegions many(kSize);
  // Small pieces well apart: a few are copied as they are, a couple of hundred as the whole map.
  for (int x = 0; x < 4; ++x) many.add({x * 60, 0, x * 60 + 5, 5});
  EXPECT_FALSE(many.whole());
  EXPECT_EQ(many.rects().size(), 4u);
  for (int i = 0; i < 200; ++i) many.add({(i % 16) * 60, (i / 16) * 60, (i % 16) * 60 + 5, (i / 16) * 60 + 5});
  EXPECT_TRUE(many.whole());
  auto rects = many.rects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].area(), (long long)kSize * kSize);
  // A whole set stays whole, and a whole one added makes any set whole.
  many.add({1, 1, 2, 2});
  EXPECT_TRUE(many.whole());
  ShadowRegions some(kSize);
  some.add({1, 1, 2, 2});
  some.add_all(ShadowRegions::whole_of(kSize));
  EXPECT_TRUE(some.whole());
  EXPECT_FALSE(ShadowRegions(kSize).whole());
  EXPECT_TRUE(ShadowRegions(kSize).none());
}

}  // namespace
}  // namespace fd::test

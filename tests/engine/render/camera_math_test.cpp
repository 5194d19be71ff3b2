// Camera maths: the left-handed frame on screen, the aspect at any window size, culling, shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera_math.h"

namespace fd::test {
namespace {

constexpr float kDeg = 3.14159265f / 180;

Mat4 view_projection(Vec3 eye, Quat turn, const Lens& lens, int w, int h) {
  return projection_matrix(lens, float(w) / float(h)) * view_matrix(eye, turn);
}

TEST(RenderCameraMaths, AnIdentityCameraSeesPlusZAheadPlusXRightAndPlusYUp) {
  Mat4 vp = view_projection({}, Quat::identity(), Lens{}, 1280, 720);
  ScreenPoint ahead = project_to_screen(vp, {0, 0, 5}, 1280, 720);
  EXPECT_NEAR(ahead.x, 640, 1e-3);
  EXPECT_NEAR(ahead.y, 360, 1e-3);
  EXPECT_NEAR(ahead.depth, 5, 1e-4);
  EXPECT_GT(ahead.ndc_z, -1);
  EXPECT_LT(ahead.ndc_z, 1);
  EXPECT_GT(project_to_screen(vp, {1, 0, 5}, 1280, 720).x, 640);
  EXPECT_LT(project_to_screen(vp, {0, 1, 5}, 1280, 720).y, 360);
  EXPECT_LT(project_to_screen(vp, {0, 0, -5}, 1280, 720).depth, 0);
  // Nearer points have smaller depth values (the depth test keeps the nearest).
  EXPECT_LT(project_to_screen(vp, {0, 0, 2}, 1280, 720).ndc_z, ahead.ndc_z);
}

TEST(RenderCameraMaths, APlacedCameraLooksAlongItsOwnForward) {
  // Heading 90 faces +x; a point ahead of it sits in the middle, one to its right (-z) on the right.
  Quat turn = Quat::from_heading(90);
  Vec3 eye{10, 2, 0};
  Mat4 vp = view_projection(eye, turn, Lens{}, 800, 600);
  ScreenPoint ahead = project_to_screen(vp, eye + Vec3{6, 0, 0}, 800, 600);
  EXPECT_NEAR(ahead.x, 400, 1e-2);
  EXPECT_NEAR(ahead.y, 300, 1e-2);
  EXPECT_NEAR(ahead.depth, 6, 1e-4);
  EXPECT_GT(project_to_screen(vp, eye + Vec3{6, 0, -1}, 800, 600).x, 400);
  // Pitching down by 30 degrees brings a point below and ahead to the middle.
  Quat down = Quat::euler(30, 90, 0);
  Vec3 below = eye + Vec3{std::cos(30 * kDeg), -std::sin(30 * kDeg), 0} * 4;
  ScreenPoint p = project_to_screen(view_projection(eye, down, Lens{}, 800, 600), below, 800, 600);
  EXPECT_NEAR(p.x, 400, 1e-2);
  EXPECT_NEAR(p.y, 300, 1e-2);
}

class RenderWindowSize : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RenderWindowSize, KeepsTheVerticalViewAndNeverStretches) {
  auto [w, h] = GetParam();
  for (bool ortho : {false, true}) {
    Lens lens;
    lens.fov = 50;
    lens.orthographic = ortho;
    lens.size = 4;
    Mat4 vp = view_projection({}, Quat::identity(), lens, w, h);
    float z = 10;
    // The top edge of the view lands on the top row of pixels, whatever the width.
    float top = ortho ? lens.size : z * std::tan(25 * kDeg);
    EXPECT_NEAR(project_to_screen(vp, {0, top, z}, w, h).y, 0, 0.01f * h);
    // A unit step right and a unit step up cover the same number of pixels: circles stay round.
    ScreenPoint right = project_to_screen(vp, {1, 0, z}, w, h), up = project_to_screen(vp, {0, 1, z}, w, h);
    EXPECT_NEAR(right.x - w / 2.0f, h / 2.0f - up.y, 1e-2f) << w << "x" << h << (ortho ? " ortho" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderWindowSize,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1920, 1080},
                                           std::pair{300, 300}, std::pair{2560, 1080}, std::pair{1, 1}));

TEST(RenderCameraMaths, TheFrustumCullsWhatTheCameraCannotSee) {
  Lens lens;
  lens.far_clip = 100;
  Frustum f = frustum_of(view_projection({}, Quat::identity(), lens, 1280, 720));
  EXPECT_TRUE(f.sees_sphere({0, 0, 10}, 1));
  EXPECT_FALSE(f.sees_sphere({0, 0, -10}, 1));    // behind
  EXPECT_FALSE(f.sees_sphere({0, 0, 150}, 1));    // beyond the far plane
  EXPECT_FALSE(f.sees_sphere({60, 0, 10}, 1));    // far off to the right
  EXPECT_TRUE(f.sees_sphere({0, 0, -0.5f}, 1));   // straddles the near plane
  EXPECT_TRUE(f.sees_sphere({12, 0, 10}, 3));     // its centre is outside, its edge pokes in
  EXPECT_FALSE(f.sees_sphere({16, 0, 10}, 3));
}

TEST(RenderCameraMaths, TheShadowBoxHoldsItsSphereAndDepthGrowsAlongTheLight) {
  Vec3 sun = normalize(Vec3{0.3f, -1, 0.5f});
  Vec3 centre{20, 0, -7};
  Mat4 light = shadow_view_projection(sun, centre, 30, 50, 2048);
  for (Vec3 offset : {Vec3{29, 0, 0}, Vec3{0, 0, -29}, Vec3{0, 29, 0}, Vec3{-20, -20, 0}}) {
    Vec4 c = light.transform({centre.x + offset.x, centre.y + offset.y, centre.z + offset.z, 1});
    EXPECT_LT(std::fabs(c.x), 1) << offset.x << " " << offset.y << " " << offset.z;
    EXPECT_LT(std::fabs(c.y), 1);
    EXPECT_LT(std::fabs(c.z), 1);
  }
  Vec4 near_sun = light.transform({centre.x - sun.x * 10, centre.y - sun.y * 10, centre.z - sun.z * 10, 1});
  Vec4 far_side = light.transform({centre.x + sun.x * 10, centre.y + sun.y * 10, centre.z + sun.z * 10, 1});
  EXPECT_LT(near_sun.z, far_side.z);
}

}  // namespace
}  // namespace fd::test

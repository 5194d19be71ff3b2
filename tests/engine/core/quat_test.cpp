// The game's angle conventions: heading clockwise from +z, pitch positive down, Euler order z-x-y.
#include <gtest/gtest.h>

#include "engine/core/quat.h"

namespace fd {
namespace {

void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quat, HeadingAndPitchTurnTheForwardAxisAsTheGameExpects) {
  expect_near(Quat::from_heading(90).forward(), {1, 0, 0});
  expect_near(Quat::from_heading(-90).forward(), {-1, 0, 0});
  // A pitch of 30 gives y = -sin 30 = -0.5 and z = cos 30 = 0.8660254.
  expect_near(Quat::euler(30, 0, 0).forward(), {0, -0.5f, 0.8660254f});  // pitch down
  expect_near(Quat::euler(0, 0, 90).up(), {-1, 0, 0});                   // roll
  EXPECT_NEAR(Quat::euler(20, 135, 0).heading(), 135, 1e-3);
  EXPECT_NEAR(Quat::euler(20, 135, 0).pitch(), 20, 1e-3);
}

TEST(Quat, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 170, -60}, {80, -90, 5}, {0, 180, 0}, {-89, 45, 0}};
  for (Vec3 e : cases) {
    Quat q = Quat::euler(e);
    Vec3 back = q.to_euler();
    // Compared as rotations first, because different angle triples can describe one rotation; the
    // next check then asks for the same three angles back. Each case keeps its pitch short of 90
    // either way, where heading and roll would turn about one axis and could not be told apart.
    EXPECT_LT(angle_between(q, Quat::euler(back)), 1e-2f) << e.x << "," << e.y << "," << e.z;
    expect_near(back, e, 1e-2f);
  }
}

TEST(Quat, LookRotationKeepsTheWorldUp) {
  Quat q = Quat::look_rotation({1, -1, 1});
  expect_near(q.forward(), normalize(Vec3{1, -1, 1}));
  EXPECT_NEAR(q.right().y, 0, 1e-5);
  // A zero vector names no direction. For a unit quaternion a w of 1 is the identity.
  EXPECT_EQ(Quat::look_rotation({0, 0, 0}).w, 1.0f);
}

}  // namespace
}  // namespace fd

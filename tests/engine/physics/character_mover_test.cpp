// The character mover: ground, walls, ledges up and down, slopes.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

constexpr float kSkin = 0.02f;  // the mover's default gap to surfaces

TEST(PhysicsCharacterMover, SettlesOnAFloorAndSaysItIsGrounded) {
  PhysicsFixture f;
  f.floor();
  SceneObject& w = f.walker({0, 0.5f, 0});
  f.seconds(1);
  auto* m = w.get<CharacterMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->grounded);
  EXPECT_TRUE(m->collision_flags() & CharacterMover::kBelow);
  EXPECT_NEAR(w.position().y, kSkin, 0.005f);
  EXPECT_NEAR(m->velocity.y, 0.0f, 0.01f);
}

TEST(PhysicsCharacterMover, SlidesAlongAWallItWalksIntoAtAnAngle) {
  PhysicsFixture f;
  f.floor();
  f.make("Wall", {1.5f, 1, 0}, [](SceneObject& o) { PhysicsFixture::box(o, {1, 2, 20}); });  // face at x = 1
  SceneObject& w = f.walker({0, 0, 0}, {2.121f, 0, 2.121f});  // 3 m/s, 45° into the wall
  f.seconds(2);
  auto* m = w.get<CharacterMover>();
  EXPECT_LE(w.position().x, 1 - 0.4f);
  EXPECT_GT(w.position().x, 1 - 0.4f - 0.1f);
  // Along the wall it keeps the part of its speed that the wall does not stop.
  EXPECT_NEAR(w.position().z, 2 * 2.121f, 0.1f);
  EXPECT_NEAR(m->velocity.z, 2.121f, 0.05f);
  EXPECT_NEAR(m->velocity.x, 0.0f, 0.05f);
  EXPECT_TRUE(m->collision_flags() & CharacterMover::kSides);
  EXPECT_TRUE(m->grounded);
}

struct LedgeCase {
  const char* name;
  float height;  // of the block in its way (negative: a drop from a platform)
  bool gets_over;
};

[[maybe_unused]] void PrintTo(const LedgeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCharacterMoverLedges : public ::testing::TestWithParam<LedgeCase> {};

// Walks at 2 m/s towards a block whose near face is at x = 1.
TEST_P(PhysicsCharacterMoverLedges, StepsUpWhatIsNoHigherThanItsStepOffset) {
  const LedgeCase& c = GetParam();
  PhysicsFixture f;
  f.floor();
  f.make("Block", {3, c.height / 2, 0}, [&](SceneObject& o) { PhysicsFixture::box(o, {4, c.height, 4}); });
  SceneObject& w = f.walker({-1, 0, 0}, {2, 0, 0});
  f.seconds(2.5f);
  auto* m = w.get<CharacterMover>();
  if (c.gets_over) {
    EXPECT_GT(w.position().x, 3.0f);
    EXPECT_NEAR(w.position().y, c.height + kSkin, 0.01f);
  } else {
    EXPECT_LT(w.position().x, 1 - 0.4f + 0.01f);
    EXPECT_NEAR(w.position().y, kSkin, 0.01f);
  }
  EXPECT_TRUE(m->grounded);
}

INSTANTIATE_TEST_SUITE_P(Heights, PhysicsCharacterMoverLedges,
                         ::testing::Values(LedgeCase{"AStair", 0.2f, true}, LedgeCase{"AStairAtTheLimit", 0.29f, true},
                                           LedgeCase{"AWallAboveTheLimit", 0.4f, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PhysicsCharacterMover, FallsOffALedgeKeepingItsHorizontalSpeedAndLandsBelow) {
  PhysicsFixture f;
  f.floor({0, -3, 0});
  f.make("Platform", {-5, -1, 0}, [](SceneObject& o) { PhysicsFixture::box(o, {10, 2, 4}); });  // ends at x = 0
  SceneObject& w = f.walker({-1, 0, 0}, {3, 0, 0});
  auto* m = w.get<CharacterMover>();
  int airborne_frames = 0;
  for (int i = 0; i < 100; ++i) {
    f.steps(1);
    if (m->grounded || i < 2) continue;
    ++airborne_frames;
    EXPECT_NEAR(m->velocity.x, 3.0f, 0.01f) << "frame " << i;
    EXPECT_LT(m->velocity.y, 0.0f) << "frame " << i;
  }
  EXPECT_GT(airborne_frames, 20);  // 3 m fall: about 0.78 s
  EXPECT_TRUE(m->grounded);
  EXPECT_NEAR(w.position().y, -3 + kSkin, 0.01f);
  EXPECT_NEAR(w.position().x, -1 + 3 * 2.0f, 0.05f);
}

TEST(PhysicsCharacterMover, WalksDownStepsWithoutLeavingTheGround) {
  PhysicsFixture f;
  f.floor({0, -0.6f, 0});
  for (int i = 0; i < 3; ++i) {  // three steps of 0.2 m down, 0.5 m deep
    float top = -0.2f * i;
    f.make("Step", {-5 + 0.5f * i, top - 0.5f, 0}, [](SceneObject& o) { PhysicsFixture::box(o, {10, 1, 4}); });
  }
  SceneObject& w = f.walker({-1, 0, 0}, {2, 0, 0});
  auto* m = w.get<CharacterMover>();
  f.steps(3);
  for (int i = 0; i < 75; ++i) {
    f.steps(1);
    EXPECT_TRUE(m->grounded) << "frame " << i << " at x " << w.position().x;
  }
  EXPECT_NEAR(w.position().y, -0.6f + kSkin, 0.01f);
}

struct SlopeCase {
  float degrees;
  bool climbs;  // with the default 45° limit
};

[[maybe_unused]] void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class PhysicsCharacterMoverSlopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(PhysicsCharacterMoverSlopes, ClimbsSlopesUpToItsLimitOnly) {
  PhysicsFixture f;
  f.floor();
  // A long ramp rising towards +x from x = 1, as a box turned about z.
  float a = GetParam().degrees;
  float rad = a * 3.14159265f / 180;
  f.make("Ramp", {1 + 5 * std::cos(rad), 5 * std::sin(rad) - 0.5f * std::cos(rad), 0}, [&](SceneObject& o) {
    o.set_rotation(Quat::euler(0, 0, a));
    PhysicsFixture::box(o, {10, 1, 4});
  });
  SceneObject& w = f.walker({0, 0, 0}, {2, 0, 0});
  f.seconds(2);
  if (GetParam().climbs) {
    // The ramp's surface meets the floor at x0; a capsule's round foot stands above the surface by
    // r (1 / cos a - 1), plus its skin.
    float x0 = 1 - 0.5f * std::sin(rad);
    float stand = 0.4f * (1 / std::cos(rad) - 1) + kSkin / std::cos(rad);
    EXPECT_GT(w.position().x, 2.0f);
    EXPECT_NEAR(w.position().y, (w.position().x - x0) * std::tan(rad) + stand, 0.01f);
  } else {
    EXPECT_LT(w.position().y, 0.35f) << "at x " << w.position().x;  // no higher than a step up its foot
    EXPECT_LT(w.position().x, 1.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, PhysicsCharacterMoverSlopes,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{60, false}));

TEST(PhysicsCharacterMover, StepsOutOfABodyThatMovedIntoIt) {
  PhysicsFixture f;
  f.floor();
  SceneObject& w = f.walker({0, 0, 0});
  f.steps(5);
  f.make("Crate", {0.6f, 0.5f, 0}, [](SceneObject& o) {
    PhysicsFixture::box(o, {1, 1, 1});
    o.add<RigidBody>().kinematic = true;
  });  // its near face at x = 0.1, inside the capsule
  f.steps(2);
  EXPECT_LE(w.position().x, 0.1f - 0.4f + 1e-3f);
  EXPECT_NEAR(w.position().y, kSkin, 0.01f);
}

}  // namespace
}  // namespace fd::test

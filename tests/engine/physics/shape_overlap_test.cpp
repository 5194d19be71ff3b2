// Exact overlap of primitive shapes, the trigger volumes' test: a hair apart is out, a hair in is in.
#include "engine/physics/internal/shape_overlap.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

// The argument is half the size on each axis, so box(kUnit) is a cube 2 m wide that spans -1 to 1.
// The center keeps its default, so the box sits around the position it is placed at.
ShapeDesc box(Vec3 half) {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.half_extents = half;
  return d;
}
ShapeDesc sphere(float r) {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = r;
  return d;
}
// The height is the whole length with both round ends. With radius 0.4 and height 1.8 the ends lie
// 0.9 from the middle, and the inner segment reaches 0.9 - 0.4 = 0.5 each way.
ShapeDesc capsule(float r, float height) {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = r;
  d.height = height;
  return d;
}

struct OverlapCase {
  const char* name;
  ShapeDesc a;
  Vec3 a_at;
  Quat a_turn;
  ShapeDesc b;
  Vec3 b_at;
  Quat b_turn;
  bool overlap;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
[[maybe_unused]] void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsShapeOverlap, AgreesWithTheGeometryEitherWayRound) {
  const OverlapCase& c = GetParam();
  // Placing turns a shape and its pose into world space, including the bounds that are checked
  // below.
  PlacedShape a = place(c.a, c.a_at, c.a_turn), b = place(c.b, c.b_at, c.b_turn);
  EXPECT_EQ(overlaps(a, b), c.overlap);
  // The answer may not depend on argument order: a pair of different kinds handled only one way
  // round would fail here.
  EXPECT_EQ(overlaps(b, a), c.overlap);
  // Bounds always contain the shape: overlapping shapes have overlapping bounds.
  if (c.overlap) {
    // This holds in one direction only, hence the condition. In SphereBesideABoxEdge the ball
    // begins at 1.36 - 0.5 = 0.86 on x and y, inside the box's bounds, yet the shapes are apart.
    EXPECT_TRUE(a.aabb_min.x < b.aabb_max.x && b.aabb_min.x < a.aabb_max.x && a.aabb_min.y < b.aabb_max.y &&
                b.aabb_min.y < a.aabb_max.y && a.aabb_min.z < b.aabb_max.z && b.aabb_min.z < a.aabb_max.z);
  }
}

const Quat kStraight = Quat::identity();
const Quat kHeading45 = Quat::from_heading(45);
// A roll turns about z, so an upright capsule leans across the x-y plane at 45° and lies along x
// at 90°.
const Quat kRoll45 = Quat::euler(0, 0, 45);
const Quat kRoll90 = Quat::euler(0, 0, 90);
const Vec3 kUnit{1, 1, 1};

// Most cases come in pairs about 1 cm either side of contact. For a box edge, 0.36 on both axes is
// 0.509 away, beyond the radius 0.5, while 0.34 is 0.481. A turned box reaches 1.414, so against a
// face at 1 contact is at 2.414: 2.42 is out, 2.40 is in. Boxes exactly 2 apart only touch, and
// that counts as apart. The crossing thin boxes have no corner inside each other, so a test of
// corners alone would miss them.
const OverlapCase kCases[] = {
    {"SpheresApart", sphere(0.5f), {}, kStraight, sphere(0.49f), {1, 0, 0}, kStraight, false},
    {"SpheresIn", sphere(0.5f), {}, kStraight, sphere(0.51f), {1, 0, 0}, kStraight, true},
    {"SphereBesideABoxFace", box(kUnit), {}, kStraight, sphere(0.5f), {1.51f, 0, 0}, kStraight, false},
    {"SphereIntoABoxFace", box(kUnit), {}, kStraight, sphere(0.5f), {1.49f, 0, 0}, kStraight, true},
    {"SphereInsideABox", box(kUnit), {}, kStraight, sphere(0.1f), {0.2f, 0.3f, 0}, kStraight, true},
    {"SphereBesideABoxEdge", box(kUnit), {}, kStraight, sphere(0.5f), {1.36f, 1.36f, 0}, kStraight, false},
    {"SphereIntoABoxEdge", box(kUnit), {}, kStraight, sphere(0.5f), {1.34f, 1.34f, 0}, kStraight, true},
    // Turned 45°, the box's edge points along +x, 1.414 m out.
    {"SphereBesideATurnedBoxsEdge", box(kUnit), {}, kHeading45, sphere(0.5f), {1.93f, 0, 0}, kStraight, false},
    {"SphereIntoATurnedBoxsEdge", box(kUnit), {}, kHeading45, sphere(0.5f), {1.90f, 0, 0}, kStraight, true},
    {"BoxOffsetByItsCenter", [] { auto d = box(kUnit); d.center = {5, 0, 0}; return d; }(), {}, kStraight,
     sphere(0.5f), {5, 1.45f, 0}, kStraight, true},
    {"CapsuleBesideABoxFace", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f), {1.41f, 0, 0}, kStraight, false},
    {"CapsuleIntoABoxFace", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f), {1.39f, 0, 0}, kStraight, true},
    {"CapsuleEndAboveABox", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f), {0, 1.91f, 0}, kStraight, false},
    {"CapsuleEndIntoABox", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f), {0, 1.89f, 0}, kStraight, true},
    // Tilted across the box's edge at (1, 1, 0): the middle of its segment is the nearest point.
    {"TiltedCapsuleBesideABoxEdge", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f),
     Vec3{1, 1, 0} + Vec3{0.7071f, 0.7071f, 0} * 0.41f, kRoll45, false},
    {"TiltedCapsuleIntoABoxEdge", box(kUnit), {}, kStraight, capsule(0.4f, 1.8f),
     Vec3{1, 1, 0} + Vec3{0.7071f, 0.7071f, 0} * 0.39f, kRoll45, true},
    {"SphereBesideACapsulesSide", capsule(0.4f, 1.8f), {}, kStraight, sphere(0.3f), {0.71f, 0.5f, 0}, kStraight, false},
    {"SphereIntoACapsulesSide", capsule(0.4f, 1.8f), {}, kStraight, sphere(0.3f), {0.69f, 0.5f, 0}, kStraight, true},
    {"SphereAboveACapsulesEnd", capsule(0.4f, 1.8f), {}, kStraight, sphere(0.3f), {0, 1.21f, 0}, kStraight, false},
    {"SphereIntoACapsulesEnd", capsule(0.4f, 1.8f), {}, kStraight, sphere(0.3f), {0, 1.19f, 0}, kStraight, true},
    {"CapsulesSideBySide", capsule(0.4f, 1.8f), {}, kStraight, capsule(0.4f, 1.8f), {0.81f, 0, 0}, kStraight, false},
    {"CapsulesTouchingIn", capsule(0.4f, 1.8f), {}, kStraight, capsule(0.4f, 1.8f), {0.79f, 0, 0}, kStraight, true},
    {"CapsuleLyingAcrossAnother", capsule(0.4f, 1.8f), {}, kStraight, capsule(0.4f, 1.8f), {0, 1.31f, 0}, kRoll90,
     false},
    {"CapsuleLyingOnAnother", capsule(0.4f, 1.8f), {}, kStraight, capsule(0.4f, 1.8f), {0, 1.29f, 0}, kRoll90, true},
    {"BoxesFaceToFace", box(kUnit), {}, kStraight, box(kUnit), {2, 0, 0}, kStraight, false},
    {"BoxesFaceIntoFace", box(kUnit), {}, kStraight, box(kUnit), {1.99f, 0.5f, 0.5f}, kStraight, true},
    {"TurnedBoxsEdgeShortOfAFace", box(kUnit), {}, kStraight, box(kUnit), {2.42f, 0, 0}, kHeading45, false},
    {"TurnedBoxsEdgeIntoAFace", box(kUnit), {}, kStraight, box(kUnit), {2.40f, 0, 0}, kHeading45, true},
    {"LongThinBoxesCrossing", box({3, 0.1f, 0.1f}), {}, kStraight, box({0.1f, 0.1f, 3}), {0, 0.19f, 0}, kStraight, true},
    {"LongThinBoxesOverEachOther", box({3, 0.1f, 0.1f}), {}, kStraight, box({0.1f, 0.1f, 3}), {0, 0.21f, 0},
     kStraight, false},
};

// The name becomes part of the test's name, so each new row needs a unique one made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsShapeOverlap, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace fd

// Bodies remember the triggers near them between steps; these check that what they remember never
// hides a change: small moves across a trigger's edge, and triggers added, moved or removed while
// the body stands still.
#include "engine/physics/internal/trigger_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace fd {
namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

ShapeDesc box(float half) {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.half_extents = {half, half, half};
  return d;
}

ShapeDesc sphere(float radius) {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius;
  return d;
}

Pose at(float x) { return {Vec3{x, 0, 0}, Quat::identity()}; }

Pairs overlaps_of(TriggerSpace& space) {
  Pairs out;
  space.overlaps(out);
  return out;
}

TEST(TriggerSpace, ABodyCreepingAcrossATriggersEdgeOverlapsExactlyWhileItsShapeIsInside) {
  TriggerSpace space;
  ShapeDesc cube = box(1.0f), ball = sphere(0.5f);
  space.add(TriggerSpace::Role::Trigger, 7, std::span(&cube, 1), at(0));
  TriggerSpace::Handle body = space.add(TriggerSpace::Role::Body, 3, std::span(&ball, 1), at(3.0f));
  // 2 cm a step, far less than the distance a body may wander before it asks the tree again.
  for (int k = 0; k <= 150; ++k) {
    float x = 3.0f - 0.02f * float(k);
    space.set_pose(body, at(x));
    bool inside = x < 1.5f - 1e-3f;
    bool outside = x > 1.5f + 1e-3f;
    Pairs got = overlaps_of(space);
    if (inside) {
      EXPECT_EQ(got, (Pairs{{7, 3}})) << "at x = " << x;
    } else if (outside) {
      EXPECT_TRUE(got.empty()) << "at x = " << x;
    }
  }
}

TEST(TriggerSpace, TriggersAddedMovedOrRemovedBesideAStillBodyAreSeenAtOnce) {
  TriggerSpace space;
  ShapeDesc cube = box(1.0f), ball = sphere(0.5f);
  TriggerSpace::Handle far = space.add(TriggerSpace::Role::Trigger, 1, std::span(&cube, 1), at(50.0f));
  space.add(TriggerSpace::Role::Body, 9, std::span(&ball, 1), at(0));
  EXPECT_TRUE(overlaps_of(space).empty());

  TriggerSpace::Handle near = space.add(TriggerSpace::Role::Trigger, 2, std::span(&cube, 1), at(1.0f));
  EXPECT_EQ(overlaps_of(space), (Pairs{{2, 9}}));

  space.set_pose(far, at(-1.2f));
  Pairs both = overlaps_of(space);
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, (Pairs{{1, 9}, {2, 9}}));

  space.remove(near);
  EXPECT_EQ(overlaps_of(space), (Pairs{{1, 9}}));
  space.set_pose(far, at(1.7f));  // just out of reach: the ball ends at 0.5, the cube begins at 0.7
  EXPECT_TRUE(overlaps_of(space).empty());
}

}  // namespace
}  // namespace fd

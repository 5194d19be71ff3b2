// The walking camera: its orbit behind the member in the frame the member moved, the pitch limits,
// turning the member it follows, opening the walls between with its cutaway, and staying out of
// anything solid by a glide.
#include "game/player/rpg_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/game/player/walking_world.h"

namespace fd::walking_test {
namespace {

class OrbitCamera : public WalkingWorld {
 protected:
  // The walking camera looking along `heading` at `pitch`, following `target`.
  RPGCamera& camera(SceneObject& target, float heading = 0, float pitch = 0) {
    world->begin_construction();
    SceneObject& o = world->create_object("MainCamera");
    o.set_rotation(Quat::euler(pitch, heading, 0));
    o.add<Camera>();
    RPGCamera& c = o.add<RPGCamera>();
    c.target = target.id();
    world->end_construction();
    return c;
  }
  // Where the orbit puts the camera with nothing in the way.
  static Vec3 orbit_place(const RPGCamera& c, const SceneObject& target) {
    return target.position() - Quat::euler(c.y, c.x, 0).rotate(Vec3{c.targetSide, 0, 1}) * c.distance +
           Vec3{0, c.targetHeight, 0};
  }
};

TEST(RPGCameraClampAngle, BringsBackOneTurnBeyondAFullCircleThenClamps) {
  struct Case { float angle, min, max, expected; };
  for (const Case& c : {Case{30, -10, 70, 30}, Case{80, -10, 70, 70}, Case{-20, -10, 70, -10},
                        Case{400, -360, 360, 40}, Case{-370, -360, 360, -10}, Case{-370, -10, 70, -10},
                        Case{800, -360, 360, 360}}) {
    EXPECT_FLOAT_EQ(RPGCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
  }
}

TEST_F(OrbitCamera, PitchStaysWithinItsLimitsWhileTheHeadingKeepsGrowing) {
  floor();
  SceneObject& m = member({0, 0, 0});
  RPGCamera& c = camera(m, 10, 20);
  frames(1);
  EXPECT_NEAR(c.x, 10, 1e-3f);  // taken from the camera as it was placed
  EXPECT_NEAR(c.y, 20, 1e-3f);
  input().set_axis("Mouse Y", -1);  // a drag down looks down: 2.4 degrees a frame
  frames(40);
  EXPECT_FLOAT_EQ(c.y, 70);
  EXPECT_NEAR(c.object().pitch(), 70, 0.01f);
  input().set_axis("Mouse Y", 1);
  frames(60);
  EXPECT_FLOAT_EQ(c.y, -10);
  input().set_axis("Mouse Y", 0);
  input().set_axis("Mouse X", 1);  // 5 degrees a frame
  frames(100);
  EXPECT_NEAR(c.x, 10 + 500, 0.01f);
  EXPECT_NEAR(c.object().heading(), 150, 0.01f);
}

TEST_F(OrbitCamera, FollowsTheWalkingMemberInTheSameFrameAndTurnsItToTheCameraHeading) {
  floor();
  SceneObject& m = member({0, 0, 0}, 90);
  RPGCamera& c = camera(m, 30, 15);
  c.xSpeed = 0;  // the heading fixed: the member still turns to it
  frames(5);
  EXPECT_NEAR(m.heading(), 90, 0.01f);  // standing: left as it is
  EXPECT_LT(distance(c.object().position(), orbit_place(c, m)), 1e-4f);

  input().set_axis("Vertical", 1);
  input().set_axis("Mouse X", 1);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    // Never a frame behind the member, so the picture does not shake.
    ASSERT_LT(distance(c.object().position(), orbit_place(c, m)), 1e-4f) << "frame " << i;
  }
  EXPECT_NEAR(c.x, 30, 1e-3f);
  EXPECT_NEAR(m.heading(), 30, 0.01f);
  const Vec3 way = m.position() - Vec3{0, m.position().y, 0};
  EXPECT_GT(length(way), 5);  // walked along the camera's forward
  EXPECT_NEAR(std::atan2(way.x, way.z) * 180 / 3.14159265f, 30, 1);
}

// How far along its orbit line the camera stands from the look point's pivot, m.
float orbit_distance(const RPGCamera& c, const SceneObject& m) {
  return distance(c.object().position(), m.position() + Vec3{0, c.targetHeight, 0}) /
         length(Vec3{c.targetSide, 0, 1});
}

// Whether the lens (a ball of the lens clearance) stands inside anything solid.
bool lens_inside_something(const RPGCamera& c) {
  return sphere_test(c.world(), c.object().position(), RPGCamera::kLensClearance).has_value();
}

// A wall between the camera and the member, whatever its tag, leaves the camera on its orbit outside
// it; the camera's cutaway is aimed at the member and clears the wall where each line of sight from
// the lens to the member (head, middle, knees) crosses it.
TEST_F(OrbitCamera, AWallBetweenIsOpenedByTheCutawayInsteadOfPullingTheCameraIn) {
  floor();
  SceneObject& m = member({0, 0, 0});
  box("Wall", {0, 3, -2}, {10, 3, 0.2f}, "Wall");  // faces at z = -1.9 and -2.1, between member and camera
  RPGCamera& c = camera(m, 0, 15);
  frames(2);
  EXPECT_LT(distance(c.object().position(), orbit_place(c, m)), 1e-4f) << "the wall moved the camera";
  const Camera* lens = c.get_component<Camera>();
  ASSERT_NE(lens, nullptr);
  EXPECT_GT(lens->cutaway_radius, 1.0f);
  const Cutaway cut{c.object().position(), lens->cutaway_focus, lens->cutaway_radius};
  for (float height : {1.75f, 1.0f, 0.45f}) {
    const Vec3 eye = c.object().position(), seen = m.position() + Vec3{0, height, 0};
    std::optional<LineHit> hit = line_test(*world, eye, seen, m.id());
    ASSERT_TRUE(hit) << "the wall should stand across the line to " << height << " m";
    EXPECT_TRUE(cut_away(cut, hit->point)) << "the wall hides the member at " << height << " m";
    // The wall's far face, where the line leaves it, is opened too.
    const Vec3 dir = normalize(seen - eye);
    std::optional<LineHit> back = line_test(*world, seen, eye, m.id());
    ASSERT_TRUE(back);
    EXPECT_TRUE(cut_away(cut, back->point)) << "the wall's far face hides the member at " << height << " m";
    EXPECT_GT(dot(back->point - hit->point, dir), 0.1f);
  }
}

// A place on the orbit inside something solid (a wardrobe, a tree's crown) is refused: the camera
// comes in along its orbit line, by a glide, to where it keeps its clearance, and goes back out
// when the thing has gone.
TEST_F(OrbitCamera, APlaceInsideSomethingSolidBringsTheCameraInByAGlideAlongItsOrbit) {
  floor();
  SceneObject& m = member({0, 0, 0});
  RPGCamera& c = camera(m);
  frames(2);
  ASSERT_NEAR(orbit_distance(c, m), 4, 1e-3f);
  // Its near face 0.3 m beyond the lens: inside the camera's clearance, clear of the lens itself.
  SceneObject& block = box("Wardrobe", {0.6f, 2.2f, -4.8f}, {2, 2, 1});
  const Vec3 pivot = m.position() + Vec3{0, c.targetHeight, 0};
  const Vec3 along = normalize(orbit_place(c, m) - pivot);
  float before = orbit_distance(c, m);
  int moving = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float now = orbit_distance(c, m);
    ASSERT_LE(before - now, RPGCamera::kGlideIn * kFrame + 1e-3f) << "jumped in at frame " << i;
    ASSERT_LE(now, before + 1e-4f) << "frame " << i;
    ASSERT_FALSE(lens_inside_something(c)) << "frame " << i;
    ASSERT_LT(distance(c.object().position(), pivot + along * distance(c.object().position(), pivot)), 1e-3f);
    moving += now < before - 1e-4f;
    before = now;
  }
  EXPECT_GT(moving, 0) << "never came in";
  EXPECT_FALSE(sphere_test(*world, c.object().position(), RPGCamera::kClearance)) << "still too close to it";
  EXPECT_GT(orbit_distance(c, m), 3.5f) << "came in further than it had to";
  block.set_position({0.6f, 2.2f, -30});
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float now = orbit_distance(c, m);
    ASSERT_LE(now - before, RPGCamera::kGlideOut * kFrame + 1e-3f) << "jumped out at frame " << i;
    before = now;
  }
  EXPECT_NEAR(before, 4, 1e-3f);
}

// Turning round a member who stands under a tree sweeps the orbit through its crown: the distance
// changes by glides only, the lens never enters the crown, and the camera is back out on the far side.
TEST_F(OrbitCamera, TurningThroughATreesCrownGlidesRoundItAndNeverEntersIt) {
  floor();
  SceneObject& m = member({0, 0, 0});
  world->begin_construction();
  SceneObject& crown = world->create_object("Crown");
  crown.set_position({-3.2f, 3.3f, 0});
  Collider& ball = crown.add<Collider>();
  ball.shape = "sphere";
  ball.radius = 1.3f;
  world->end_construction();
  RPGCamera& c = camera(m, 0, 30);  // the lens 3.2 m up, about the crown's height
  frames(2);
  input().set_axis("Mouse X", 0.2f);  // a degree a frame
  float before = orbit_distance(c, m), least = before;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    const float now = orbit_distance(c, m);
    ASSERT_LE(std::abs(now - before), RPGCamera::kGlideIn * kFrame + 1e-3f) << "jumped at frame " << i;
    ASSERT_FALSE(lens_inside_something(c)) << "inside the crown at frame " << i;
    least = std::min(least, now);
    before = now;
  }
  EXPECT_LT(least, 3.5f) << "the sweep never met the crown";
  input().set_axis("Mouse X", 0);
  seconds(1);
  EXPECT_NEAR(orbit_distance(c, m), 4, 1e-3f) << "not back out past the crown";
}

// While a door's pass walks the member (his walking set off) and for a moment after he is handed
// back, the camera keeps its distance although something has come close to it; then it glides in.
TEST_F(OrbitCamera, TheDistanceHoldsDuringAScriptedPassAndJustAfterIt) {
  floor();
  SceneObject& m = member({0, 0, 0});
  RPGCamera& c = camera(m);
  frames(2);
  walk(m).set_enabled(false);
  frames(1);
  box("Wardrobe", {0.6f, 2.2f, -4.8f}, {2, 2, 1});
  seconds(1);
  EXPECT_NEAR(orbit_distance(c, m), 4, 1e-3f) << "moved during the pass";
  walk(m).set_enabled(true);
  seconds(RPGCamera::kHoldAfterPass - 0.1f);
  EXPECT_NEAR(orbit_distance(c, m), 4, 1e-3f) << "moved right after the pass";
  seconds(0.5f);
  EXPECT_LT(orbit_distance(c, m), 4 - 0.05f) << "never came in";
  EXPECT_FALSE(lens_inside_something(c));
}

}  // namespace
}  // namespace fd::walking_test

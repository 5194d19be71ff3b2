// The walking camera: its orbit behind the member in the frame the member moved, the pitch limits,
// turning the member it follows, and walls tagged "Wall".
#include "game/player/rpg_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/quat.h"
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

struct WallCase {
  const char* tag;
  bool pulls_in;
};
[[maybe_unused]] void PrintTo(const WallCase& c, std::ostream* os) { *os << c.tag; }

class OrbitCameraWalls : public OrbitCamera, public ::testing::WithParamInterface<WallCase> {};

TEST_P(OrbitCameraWalls, OnlyAWallTaggedWallPullsTheCameraInFrontOfIt) {
  floor();
  SceneObject& m = member({0, 0, 0});
  box("Wall", {0, 3, -2}, {10, 3, 0.2f}, GetParam().tag);  // near face at z = -1.9, between member and camera
  RPGCamera& c = camera(m);
  frames(2);
  const Vec3 at = c.object().position();
  if (GetParam().pulls_in) {
    EXPECT_NEAR(at.z, -1.9f + 0.1f, 1e-3f);  // 0.1 m out of the wall's face
    EXPECT_NEAR(at.y, m.position().y + 1.2f, 1e-3f);  // the line runs level from the look point
  } else {
    EXPECT_LT(distance(at, orbit_place(c, m)), 1e-4f);
    EXPECT_NEAR(at.z, -4, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, OrbitCameraWalls,
                         ::testing::Values(WallCase{"Wall", true}, WallCase{"Fence", false},
                                           WallCase{"Untagged", false}),
                         [](const auto& param_info) { return std::string(param_info.param.tag); });

// Looking down at 40 degrees over a wall whose top the look line clears but the line from the
// member's legs does not: a "Wall" brings the camera in along its orbit to the member's side of it,
// so the wall hides nothing; a wall with another tag leaves the orbit as it is.
TEST_F(OrbitCamera, AWallThatWouldHideTheMembersLegsBringsTheCameraInAlongItsOrbit) {
  floor();
  SceneObject& m = member({0, 0, 0});
  SceneObject& wall = box("Wall", {0, 2.7f, -2}, {10, 2.7f, 0.2f}, "Wall");  // near face at z = -1.9
  RPGCamera& c = camera(m, 0, 40);
  c.distance = 4;
  frames(2);
  Vec3 at = c.object().position();
  EXPECT_GT(at.z, -1.9f) << "the camera stayed behind the wall";
  EXPECT_LT(at.z, -1.5f) << "the camera came in further than the wall";
  const Vec3 pivot = m.position() + Vec3{0, c.targetHeight, 0};  // the orbit's centre
  const Vec3 along = (orbit_place(c, m) - pivot) * (1.0f / distance(orbit_place(c, m), pivot));
  EXPECT_LT(distance(at, pivot + along * distance(at, pivot)), 1e-3f) << "the camera left its orbit line";

  wall.set_tag("Fence");
  seconds(1.5f);  // back out along the orbit at the glide's pace
  EXPECT_LT(distance(c.object().position(), orbit_place(c, m)), 1e-4f);
}

// How far along its orbit line the camera stands from the look point's pivot, m.
float orbit_distance(const RPGCamera& c, const SceneObject& m) {
  return distance(c.object().position(), m.position() + Vec3{0, c.targetHeight, 0}) /
         length(Vec3{c.targetSide, 0, 1});
}

// A wall that comes between the camera and the member (the member walked out of a door with the
// house behind him) brings the camera in by a glide, and out again the same way; no frame jumps.
TEST_F(OrbitCamera, AWallComingBetweenBringsTheCameraInByAGlideAndNeverByAJump) {
  floor();
  SceneObject& m = member({0, 0, 0});
  RPGCamera& c = camera(m);
  frames(2);
  ASSERT_NEAR(orbit_distance(c, m), 4, 1e-3f);
  SceneObject& wall = box("Wall", {0, 3, -2}, {10, 3, 0.2f}, "Wall");
  float before = orbit_distance(c, m);
  int frames_in = 0;
  for (; frames_in < 120 && before > 1.8f + 1e-3f; ++frames_in) {
    frames(1);
    const float now = orbit_distance(c, m);
    ASSERT_LE(before - now, RPGCamera::kGlideIn * kFrame + 1e-3f) << "frame " << frames_in;
    ASSERT_LE(now, before + 1e-4f) << "frame " << frames_in;
    before = now;
  }
  EXPECT_NEAR(before, 1.8f, 1e-3f);                     // in front of the wall's face
  EXPECT_GT(frames_in, 10) << "it came in at once";  // 2.2 m at 8 m/s is about 17 frames
  wall.set_tag("Fence");
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float now = orbit_distance(c, m);
    ASSERT_LE(now - before, RPGCamera::kGlideOut * kFrame + 1e-3f) << "frame " << i;
    before = now;
  }
  EXPECT_NEAR(before, 4, 1e-3f);
}

// While a door's pass walks the member (his walking set off) and for a moment after he is handed
// back, the camera keeps its distance although a wall has come between; then it glides in.
TEST_F(OrbitCamera, TheDistanceHoldsDuringAScriptedPassAndJustAfterIt) {
  floor();
  SceneObject& m = member({0, 0, 0});
  RPGCamera& c = camera(m);
  frames(2);
  walk(m).set_enabled(false);
  frames(1);
  box("Wall", {0, 3, -2}, {10, 3, 0.2f}, "Wall");
  seconds(1);
  EXPECT_NEAR(orbit_distance(c, m), 4, 1e-3f) << "moved during the pass";
  walk(m).set_enabled(true);
  seconds(RPGCamera::kHoldAfterPass - 0.1f);
  EXPECT_NEAR(orbit_distance(c, m), 4, 1e-3f) << "moved right after the pass";
  seconds(0.2f);
  EXPECT_LT(orbit_distance(c, m), 4 - 1e-3f) << "never came in";
  seconds(1);
  EXPECT_NEAR(orbit_distance(c, m), 1.8f, 1e-3f);
}

}  // namespace
}  // namespace fd::walking_test

// Props that circle, slide, open while the member stands at them, and the place where walkers
// leave the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/animation_controller.h"
#include "game/world/chair_back.h"
#include "game/world/hide_me.h"
#include "game/world/look_me.h"
#include "game/world/object_trigger_animation.h"
#include "tests/game/world/toggles_world.h"

namespace fd::toggles_test {
namespace {

// Leaves out y, so height is checked apart from the radius.
float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(TogglesWorld, TheBirdCirclesItsTargetAtOneMetrePerSecond) {
  SceneObject& tree = object("Tree");
  tree.set_position({10, 0, -70});
  SceneObject& bird = object("Bird");
  const Vec3 start{16, 8, -70};  // 6 m out, 8 m up
  bird.set_position(start);
  bird.add<LookMe>().Target = tree.id();
  frames(1);
  // Over a quarter turn (2π·6/4 m at 1 m/s) it keeps its radius and height and ends a quarter round.
  const float quarter = 2 * 3.14159265f * 6 / 4;
  // Start values outside the expected range, so the first sample replaces both.
  float nearest = 100, farthest = 0;
  // A quarter is about 9.42 m, so at 1/60 m a frame the loop takes 565 frames.
  for (int i = 0; i < int(quarter / kFrame); ++i) {
    frames(1);
    const float r = flat_distance(bird.position(), tree.position());
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
  }
  EXPECT_GT(nearest, 5.95f);
  EXPECT_LT(farthest, 6.05f);
  EXPECT_NEAR(bird.position().y, 8, 0.01f);
  // Facing the centre from +x (heading 270), its right is +z: it goes round from +x towards +z.
  EXPECT_NEAR(bird.position().x, 10, 0.2f);
  // A quarter round from x = 16 ends straight out at +z from the tree: x = 10, z = -70 + 6 = -64.
  // Going the other way would end at z = -76.
  EXPECT_NEAR(bird.position().z, -64, 0.2f);

  const Vec3 held = bird.position();
  world->set_time_scale(0);
  frames(60);
  // At time scale 0 the 60 frames carry no game time, so the circling must stand still.
  EXPECT_NEAR(flat_distance(bird.position(), held), 0, 1e-5f);
}

TEST_F(TogglesWorld, ABirdWithoutTargetStaysAndIsReported) {
  SceneObject& bird = object("Bird");
  bird.set_position({1, 5, 1});
  bird.add<LookMe>();
  frames(30);
  EXPECT_NEAR(flat_distance(bird.position(), {1, 5, 1}), 0, 1e-6f);
  EXPECT_TRUE(reported("Target is empty"));
}

struct SlideCase {
  bool lab;
  float heading;
  Vec3 way;  // world direction of the slide
};

class ChairSlide : public TogglesWorld, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ChairSlide, SlidesOneMetrePerSecondForItsTimeFromItsEnablingThenStops) {
  const SlideCase c = GetParam();
  SceneObject& chair = object("Chair");
  chair.set_position({2, 0, 3});
  chair.set_euler_angles({0, c.heading, 0});
  auto& slide = chair.add<ChairBack>();
  // speed acts as the sliding time in seconds, not as a rate: 0.5 at 1 m/s moves the chair 0.5 m,
  // which is the distance checked below.
  slide.speed = 0.5f;
  slide.Lab = c.lab;
  slide.set_enabled(false);
  frames(60);
  EXPECT_NEAR(flat_distance(chair.position(), {2, 0, 3}), 0, 1e-6f) << "moved while disabled";

  slide.set_enabled(true);  // as the member sits down
  frames(1);                // its first frame schedules the stop
  seconds(2);
  const Vec3 moved = chair.position() - Vec3{2, 0, 3};
  // The allowance of 0.04 m is a little over two frames of movement at 1 m/s (2/60 = 0.033 m),
  // since the stop falls on a frame.
  EXPECT_NEAR(moved.x, c.way.x * 0.5f, 0.04f);
  EXPECT_NEAR(moved.z, c.way.z * 0.5f, 0.04f);
  EXPECT_TRUE(slide.stop);
  // Stopped for good, also when enabled again.
  slide.set_enabled(false);
  slide.set_enabled(true);
  const Vec3 held = chair.position();
  seconds(1);
  EXPECT_NEAR(flat_distance(chair.position(), held), 0, 1e-6f);
}

// Lab picks the side along the chair's own x: without it the chair goes to local -x, with it to
// +x. The two cases at heading 90, where local -x is world +z, show that the slide follows the
// chair's rotation.
INSTANTIATE_TEST_SUITE_P(Sides, ChairSlide,
                         ::testing::Values(SlideCase{false, 0, {-1, 0, 0}}, SlideCase{true, 0, {1, 0, 0}},
                                           SlideCase{false, 90, {0, 0, 1}}, SlideCase{true, 90, {0, 0, -1}}));

class OpeningProp : public TogglesWorld {
 protected:
  void SetUp() override {
    auto& anim = world->add_system<AnimSystem>();
    anim.library().add_text(AssetKind::AnimClip, "t_hinge",
                            R"({"duration": 1, "loop": false, "tracks": {"lid": {"rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}}})");
    // Both states use the same clip: Shut plays it at speed 0 and so holds the closed first key,
    // while Open runs it to 90 degrees.
    anim.library().add_text(AssetKind::AnimController, "t_prop",
                            R"({"parameters": ["open"], "states": [{"name": "Shut", "clip": "t_hinge", "speed": 0}, {"name": "Open", "clip": "t_hinge"}],
                                "default": "Shut", "transitions": [{"from": "Shut", "to": "Open", "when": {"open": true}},
                                                                   {"from": "Open", "to": "Shut", "when": {"open": false}, "fade": 0.3}]})");
    SceneObject& box = object("Letterbox");
    // The child's name must match the lid track of the clip.
    world->create_object("lid", box.id());
    box.add<AnimationController>().controller.name = "t_prop";
    prop = &box;
    volume = &object("Volume").add<ObjectTriggerAnimation>();
    volume->theObj = box.id();
    frames(1);
  }
  // Reads the controller's parameter, which the volume sets at once; the state follows when frames
  // run.
  bool open() const { return must(prop->get<AnimationController>()).get_bool("open"); }
  SceneObject* prop = nullptr;
  ObjectTriggerAnimation* volume = nullptr;
};

TEST_F(OpeningProp, OpensWhileTheMemberStandsInsideAndShutsWhenItLeaves) {
  SceneObject& other = body("OtherPlayers");
  stay(*volume, other);
  EXPECT_FALSE(open());
  SceneObject& member = body("Player");
  stay(*volume, member);
  EXPECT_TRUE(open());
  frames(30);
  EXPECT_EQ(must(prop->get<AnimationController>()).state, "Open");
  exit(*volume, other);  // somebody else leaving shuts nothing
  EXPECT_TRUE(open());
  exit(*volume, member);
  EXPECT_FALSE(open());
  // Standing inside again opens it again, at the next physics step.
  stay(*volume, member);
  EXPECT_TRUE(open());
}

TEST_F(OpeningProp, APropWithoutControllerIsReported) {
  volume->theObj = object("Stone").id();
  stay(*volume, body("Player"));
  EXPECT_TRUE(reported("Stone has no AnimationController"));
}

// HideMe acts on walkers tagged OtherPlayers and on the Enter event alone. The son is first given
// a Stay to show this, and remains active until his own Enter arrives.
TEST_F(TogglesWorld, WalkersEnteringTheSchoolDoorLeaveTheSceneAndNobodyElseDoes) {
  auto& door = object("SchoolDoor").add<HideMe>();
  frames(1);
  SceneObject& son = body("OtherPlayers");
  SceneObject& father = body("Player");
  SceneObject& teacher = body("Teachers");
  enter(door, father);
  enter(door, teacher);
  stay(door, son);  // only entering counts
  EXPECT_TRUE(father.active_self());
  EXPECT_TRUE(teacher.active_self());
  EXPECT_TRUE(son.active_self());
  enter(door, son);
  EXPECT_FALSE(son.active_self());
  // The walker is switched off, not the door that received the event.
  EXPECT_TRUE(door.object().active_self());
}

}  // namespace
}  // namespace fd::toggles_test

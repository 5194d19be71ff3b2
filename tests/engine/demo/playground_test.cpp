// The playground scene as shipped: the walker walks under the keys and animates, an agent reaches
// where it was sent, the car drives once its controller is on, the pad's lamp lights when the
// walker steps on it, and the minimap follows the walker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_controller.h"
#include "engine/kits/car_controller.h"
#include "engine/kits/minimap_controller.h"
#include "engine/render/town_map.h"
#include "engine/demo/trigger_light.h"
#include "engine/demo/wanderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/kits/demo_scenes_fixture.h"

namespace fd::test {
namespace {

TEST(Playground, HoldingForwardWalksTheCharacterAndSetsItsWalkBool) {
  DemoScene s("Playground");
  SceneObject* player = s.named("Player");
  ASSERT_NE(player, nullptr);
  s.seconds(0.5f);  // settles on the ground
  Vec3 from = player->position();
  s.world->input().set_axis("Vertical", 1);
  s.seconds(2);
  Vec3 to = player->position();
  EXPECT_NEAR(to.z - from.z, 4.0f, 0.5f) << "2 m/s for 2 s along +z";
  EXPECT_NEAR(to.x, from.x, 0.05f);
  EXPECT_NEAR(to.y, from.y, 0.05f) << "stays on the ground";
  EXPECT_NEAR(player->heading(), 0, 1) << "faces where it walks";
  auto* anim = player->get_in_children<AnimationController>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->get_bool("walk"));
  EXPECT_FALSE(anim->get_bool("run"));
  EXPECT_EQ(anim->state, "Walk");

  // Sprinting runs; letting go stands still.
  s.world->input().set_button("Sprint", true);
  s.seconds(0.2f);
  EXPECT_TRUE(anim->get_bool("run"));
  s.world->input().set_button("Sprint", false);
  s.world->input().set_axis("Vertical", 0);
  s.seconds(0.2f);
  EXPECT_FALSE(anim->get_bool("walk"));

  // The minimap is centred on the walker.
  auto* map = s.world->find_first<MinimapController>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->town_map(), nullptr);
  Vec3 centre = map->town_map()->centre;
  EXPECT_NEAR(centre.x, player->position().x, 1e-3f);
  EXPECT_NEAR(centre.z, player->position().z, 1e-3f);
}

TEST(Playground, AnAgentReachesTheDestinationItIsGiven) {
  DemoScene s("Playground");
  SceneObject* agent = s.named("Agent 1");
  ASSERT_NE(agent, nullptr);
  agent->get<Wanderer>()->set_enabled(false);  // holds the one destination
  s.seconds(0.2f);
  Vec3 goal{-12, 0, 10};  // beyond the wall at z = 6 from where it starts
  agent->get<NavAgent>()->set_destination(goal);
  s.seconds(20);
  Vec3 at = agent->position();
  EXPECT_LT(std::hypot(at.x - goal.x, at.z - goal.z), 0.6f) << at.x << ", " << at.z;
}

TEST(Playground, TheCarDrivesWithWOnlyOnceItsControllerIsEnabled) {
  DemoScene s("Playground");
  SceneObject* car = s.named("Car");
  ASSERT_NE(car, nullptr);
  CarController* controller = car->get<CarController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->enabled()) << "parked at the start";
  s.seconds(1);
  Vec3 parked = car->position();
  s.world->input().set_key("W", true);
  s.seconds(1);
  EXPECT_LT(std::hypot(car->position().x - parked.x, car->position().z - parked.z), 0.1f) << "W alone moves nothing";
  controller->set_enabled(true);
  s.seconds(2);
  Vec3 d = car->position() - parked;
  EXPECT_GT(d.x * car->forward().x + d.z * car->forward().z, 1.0f) << "drives forward";
}

TEST(Playground, TheLampLightsWhileTheWalkerStandsOnItsPad) {
  DemoScene s("Playground");
  SceneObject* player = s.named("Player");
  SceneObject* pad = s.named("LampPad");
  ASSERT_TRUE(player && pad);
  MeshRenderer* bulb = s.world->get(pad->get<TriggerLight>()->lamp);
  ASSERT_NE(bulb, nullptr);
  s.seconds(0.2f);
  EXPECT_EQ(bulb->material.name, "white_goods");
  player->set_position(pad->position());
  s.seconds(0.2f);
  EXPECT_EQ(bulb->material.name, "marker_gold") << "lit";
  player->set_position(pad->position() + Vec3{-6, 0, 0});
  s.seconds(0.2f);
  EXPECT_EQ(bulb->material.name, "white_goods") << "out again";
}

}  // namespace
}  // namespace fd::test

// Physics components authored in a scene file, under the field names scenes and the console use.
#include <gtest/gtest.h>

#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

TEST(PhysicsSceneFile, CollidersBodiesAndMoversComeFromTheirFields) {
  PhysicsFixture f;
  AssetRegistry assets;
  JsonSceneSource source(f.registry, assets, "/assets");
  source.use_files({{"scenes/Yard.json", R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "Collider", "shape": "box", "size": [20, 1, 20]}]},
    {"name": "Pond", "tag": "Water", "position": [0, 0.5, 4],
     "components": [{"type": "Collider", "shape": "sphere", "radius": 1.5, "isTrigger": true},
                    {"type": "EventLog"}]},
    {"name": "Ball", "position": [0, 3, 4],
     "components": [{"type": "Collider", "shape": "sphere", "radius": 0.25},
                    {"type": "RigidBody", "mass": 2, "drag": 0.1, "angularDrag": 0.5, "useGravity": true,
                     "kinematic": false, "freezeRotation": true, "velocity": [0, 0, 0], "angularVelocity": [0, 0, 0]}]},
    {"name": "Kid", "position": [0, 0, 0],
     "components": [{"type": "CharacterMover", "radius": 0.3, "height": 1.2, "center": [0, 0.6, 0],
                     "stepOffset": 0.25, "slopeLimit": 40, "skin": 0.01},
                    {"type": "Walker", "speed": [0, 0, 2]}]}]})"}});
  f.world->set_scene_source(&source);
  ASSERT_TRUE(f.world->load_scene_now("Yard").is_ok());
  f.seconds(2.5f);
  // The ball fell into the pond and rests on the ground; the kid walked 4 m into it as well.
  EXPECT_EQ(f.count("Pond enter Ball/Untagged"), 1) << ::testing::PrintToString(f.events);
  EXPECT_EQ(f.count("Pond enter Kid/Untagged"), 1) << ::testing::PrintToString(f.events);
  SceneObject* ball = f.world->get(f.world->roots()[2]);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
  EXPECT_EQ(ball->rotation().w, 1.0f);  // frozen
}

}  // namespace
}  // namespace fd::test

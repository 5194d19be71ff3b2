// The game's family car prefab, read through the scene loader: it settles on its four wheels with
// its shell clear of the ground and its wheel objects where the wheels are, and it drives.
#include <gtest/gtest.h>


#include "engine/data/json_scene_source.h"
#include "tests/engine/data/asset_text.h"
#include "engine/nav/nav.h"
#include "tests/engine/kits/kits_test_support.h"

namespace fd::test {
namespace {

const std::string kAssets = FD_DEFAULT_ASSET_DIR;

// The prefab also carries the game's boarding classes; the kit's test needs only their fields.
class GameCarPlayer : public Component {
 public:
  ObjectRef SitPlayer, OutPosition;
  static void describe(TypeBuilder<GameCarPlayer>& t) {
    t.field("SitPlayer", &GameCarPlayer::SitPlayer).field("OutPosition", &GameCarPlayer::OutPosition);
  }
};
class GameSitPlayer : public Component {
 public:
  static void describe(TypeBuilder<GameSitPlayer>&) {}
};

TEST(KitFamilyCarPrefab, StandsOnItsWheelsWithItsShellClearOfTheGroundAndDrives) {
  KitsWorld w;
  w.registry.add<GameCarPlayer>("CarPlayer");
  w.registry.add<GameSitPlayer>("SitPlayer");
  register_nav_types(w.registry);  // people on foot keep out of its way
  AssetRegistry assets;
  Status st = assets.scan(kAssets);
  ASSERT_TRUE(st) << st.message();
  JsonSceneSource source(w.registry, assets, kAssets);
  source.use_files({{"prefabs/FamilyCar.json", read_asset("prefabs/FamilyCar.json")},
                    {"prefabs/CarBody.json", read_asset("prefabs/CarBody.json")},
                    {"scenes/Road.json", R"({"objects": [
                        {"name": "Ground", "position": [0, -0.5, 0],
                         "components": [{"type": "Collider", "size": [200, 1, 200]}]},
                        {"prefab": "FamilyCar", "id": "car", "position": [0, 0.2, 0], "rotation": [0, 45, 0]}]})"}});
  w.world->set_scene_source(&source);
  st = w.world->load_scene_now("Road");
  ASSERT_TRUE(st) << st.message();
  SceneObject* road_car = w.world->get(w.world->roots().at(1));
  ASSERT_NE(road_car, nullptr);
  SceneObject& car = *road_car;
  auto* controller = car.get<CarController>();
  ASSERT_NE(controller, nullptr);
  CarController& cc = *controller;
  ASSERT_EQ(cc.wheels.size(), 4u);
  // Parked as the prefab leaves it: kinematic, nobody driving. The game starts a drive like this.
  EXPECT_FALSE(cc.enabled());
  car.get<RigidBody>()->kinematic = false;
  cc.set_enabled(true);
  std::vector<Vec3> placed;
  for (ObjectRef wheel : cc.wheels) placed.push_back(w.world->get(wheel)->local_position());

  w.seconds(2);
  EXPECT_TRUE(w.physics->vehicle_state(car.id())->driving);
  EXPECT_NEAR(car.position().y, 0.0f, 0.01f) << "the loaded springs put the origin on the ground";
  EXPECT_NEAR(car.heading(), 45.0f, 0.1f);
  const Collider& shell = *car.get<Collider>();
  EXPECT_GT(car.position().y + shell.center.y - shell.size.y / 2, 0.3f) << "the shell's underside is clear of the ground";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_LT(distance(w.world->get(cc.wheels[i])->local_position(), placed[i]), 0.01f)
        << "wheel " << i << " is where the prefab put it";
  }

  w.hold("W");
  w.seconds(2);
  EXPECT_GT(cc.speed, 20.0f);
  EXPECT_GT(dot(car.position(), Quat::from_heading(45).forward()), 5.0f);
}

}  // namespace
}  // namespace fd::test

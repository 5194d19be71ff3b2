// The school yard's fences along the market street are thin planks: the navigation mesh must still
// stop at them, so that a walker between the street and the yard goes through the gate. Baked from
// the play scene as shipped, with the game's own bake settings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"
#include "tests/engine/store/memory_store.h"

namespace fd {
namespace {

// The fence line (world z) and the opening between the gate posts (world x), from school.json: the
// gate at x 25, z 5.6, its posts 0.5 m wide at x 25 -/+ 3.2.
constexpr float kFenceZ = 5.6f;
constexpr float kGateMinX = 25 - 2.95f;
constexpr float kGateMaxX = 25 + 2.95f;

class SchoolFences : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    source_ = std::make_unique<JsonSceneSource>(types_, assets_, FD_DEFAULT_ASSET_DIR);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    world_->problems().set_sink({});
    NavSystemOptions options{NavBakeSettings::doorways()};
    options.cache_dir = "";
    options.shipped_dir = FD_GENERATED_ASSET_DIR "/navmesh";
    nav_ = &world_->add_system<NavSystem>(std::move(options));
    world_->set_scene_source(source_.get());
    Status st = world_->load_scene_now("MainScene");
    ASSERT_TRUE(st) << st.message();
    ASSERT_NE(nav_->mesh(), nullptr) << nav_->last_bake().cache_note;
  }

  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<JsonSceneSource> source_;
  std::unique_ptr<World> world_;
  NavSystem* nav_ = nullptr;
};

TEST_F(SchoolFences, AWayBetweenTheStreetAndTheYardCrossesTheFenceLineOnlyAtTheGate) {
  // Street-side and yard-side points straight across each fence, and one pair across the gate.
  const struct { const char* where; Vec3 street, yard; } cases[] = {
      {"west fence", {12, 0, 3.6f}, {12, 0, 8}},
      {"west fence near the post", {20, 0, 3.6f}, {20, 0, 8}},
      {"east fence", {38, 0, 3.6f}, {38, 0, 8}},
      {"east fence near the post", {30, 0, 3.6f}, {30, 0, 8}},
      {"gate", {25, 0, 3.6f}, {25, 0, 8}},
  };
  for (const auto& c : cases) {
    for (bool inwards : {true, false}) {
      SCOPED_TRACE(std::string(c.where) + (inwards ? ", into the yard" : ", out to the street"));
      std::vector<Vec3> path;
      ASSERT_EQ(nav_->mesh()->find_path(inwards ? c.street : c.yard, inwards ? c.yard : c.street, path), NavStatus::Ok);
      int crossings = 0;
      for (size_t i = 1; i < path.size(); ++i) {
        Vec3 a = path[i - 1], b = path[i];
        if ((a.z - kFenceZ) * (b.z - kFenceZ) >= 0) continue;
        ++crossings;
        float x = a.x + (b.x - a.x) * (kFenceZ - a.z) / (b.z - a.z);
        EXPECT_GE(x, kGateMinX) << "crosses the fence line at x " << x;
        EXPECT_LE(x, kGateMaxX) << "crosses the fence line at x " << x;
      }
      EXPECT_EQ(crossings, 1);
    }
  }
}

}  // namespace
}  // namespace fd

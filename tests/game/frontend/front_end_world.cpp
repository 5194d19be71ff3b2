#include "tests/engine/store/memory_store.h"
#include "tests/game/frontend/front_end_world.h"

#include <string>

#include "app/all_types.h"
#include "game/core/store_identity.h"
#include "game/frontend/frontend_types.h"
#include "game/services/ad_manager.h"
#include "game/services/ads_units.h"
#include "game/services/services_types.h"

namespace fd::front_end_test {

namespace {

bool is_front_end_scene(std::string_view name) {
  for (std::string_view s : {"Splash", "MainMenu", "Loading", "LevelSlector"}) {
    if (name == s) return true;
  }
  return false;
}

class StagedBuild : public SceneBuild {
 public:
  StagedBuild(std::vector<float> shares, Status status) : shares_(std::move(shares)), status_(std::move(status)) {}
  bool advance() override {
    if (next_ < shares_.size()) progress_ = shares_[next_++];
    return next_ >= shares_.size();
  }
  float progress() const override { return progress_; }
  const Status& status() const override { return status_; }
  Status instantiate(World&) override { return Status::ok(); }

 private:
  std::vector<float> shares_;
  size_t next_ = 0;
  float progress_ = 0;
  Status status_;
};

}  // namespace

FrontEndSource::FrontEndSource(const TypeRegistry& types, const AssetRegistry& assets)
    : json_(types, assets, FD_DEFAULT_ASSET_DIR) {}

std::unique_ptr<SceneBuild> FrontEndSource::begin(World& world, std::string_view scene_name) {
  if (missing.contains(scene_name)) {
    return std::make_unique<StagedBuild>(std::vector<float>{0.0f}, Status::error("no scene " + std::string(scene_name)));
  }
  if (is_front_end_scene(scene_name)) return json_.begin(world, scene_name);
  return std::make_unique<StagedBuild>(progress, Status::ok());
}

void FrontEndScenes::SetUp() {
  // Only the engine's, the front end's and the ad controller's classes.
  register_engine_types(types_);
  register_frontend_types(types_);
  register_services_types(types_);
  types_.add<StoreIdentity>("StoreIdentity");
  source_ = std::make_unique<FrontEndSource>(types_, assets_);
  world_ = std::make_unique<World>(types_, test::with_memory_store());
  world_->set_scene_source(source_.get());
  // The ad controller made before the scenes (theirs then remove themselves), on a network that fills
  // everything at once and a player who closes every full-screen ad in the next frame.
  AdsUnits::use_configured_ids();
  AdManager::instance = nullptr;
  ads_ = &world_->add_system<test::FakeAdSdk>();
  ads_->auto_answer = true;
  world_->app().set_online(true);
  world_->create_object("Ads").add<AdManager>();
  frames(2);  // its start-up, then the requests of the finished initialisation
  ads_->calls.clear();
}

void FrontEndScenes::TearDown() {
  world_.reset();
  AdManager::instance = nullptr;
}

void FrontEndScenes::open(const std::string& scene) {
  Status st = world_->load_scene_now(scene);
  ASSERT_TRUE(st) << st.message();
}

}  // namespace fd::front_end_test

#pragma once
// The front-end scenes as shipped, in a headless world online, whose ad controller is the real one on
// a scripted ad network that records the shows and hides it is asked for. Scenes other than the front end's come from a build whose
// progress the test sets frame by frame, so the loading bars can be seen at any progress.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/scene/world.h"
#include "tests/game/services/fake_ad_sdk.h"

namespace fd::front_end_test {

// Front-end scenes from the real assets; any other scene is empty and loads in the shares of
// `progress`, one per frame (the last share finishes it). Scenes named in `missing` fail to load.
class FrontEndSource : public SceneSource {
 public:
  FrontEndSource(const TypeRegistry& types, const AssetRegistry& assets);
  std::unique_ptr<SceneBuild> begin(World& world, std::string_view scene_name) override;
  std::vector<float> progress{1.0f};
  std::set<std::string, std::less<>> missing;

 private:
  JsonSceneSource json_;
};

class FrontEndScenes : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override;
  void TearDown() override;
  void open(const std::string& scene);
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kFrame);
  }
  template <class T>
  T& the() {
    T* c = world_->find_first<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Shows and hides the ad network was asked for: "show small", "hide loading", "show appopen", ...
  const std::vector<std::string>& ad_calls() const { return ads_->calls; }

  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<FrontEndSource> source_;
  std::unique_ptr<World> world_;
  test::FakeAdSdk* ads_ = nullptr;
};

}  // namespace fd::front_end_test

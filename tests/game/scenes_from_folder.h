#pragma once
// A scene source for tests of real scenes: the scenes whose names start with a prefix are built from
// one folder's JSON files, and every other scene a test leaves to (the loader, the menu) loads as an
// empty scene, so a test can leave the scene it plays without building the whole front end.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/json_scene_source.h"
#include "engine/scene/scene_source.h"

namespace fd::test {

class EmptySceneBuild : public SceneBuild {
 public:
  bool advance() override { return true; }
  float progress() const override { return 1; }
  const Status& status() const override { return status_; }
  Status instantiate(World&) override { return Status::ok(); }

 private:
  Status status_;
};

class ScenesFromFolder : public SceneSource {
 public:
  ScenesFromFolder(const TypeRegistry& types, const AssetRegistry& assets, std::string folder, std::string prefix)
      : json_(types, assets, std::move(folder)), prefix_(std::move(prefix)) {}

  std::unique_ptr<SceneBuild> begin(World& world, std::string_view scene_name) override {
    if (scene_name.starts_with(prefix_)) return json_.begin(world, scene_name);
    return std::make_unique<EmptySceneBuild>();
  }

 private:
  JsonSceneSource json_;
  std::string prefix_;
};

// The shipped play scene alone.
inline std::unique_ptr<ScenesFromFolder> play_scene_only(const TypeRegistry& types, const AssetRegistry& assets) {
  return std::make_unique<ScenesFromFolder>(types, assets, FD_DEFAULT_ASSET_DIR, "MainScene");
}

}  // namespace fd::test

/*
 * Hands out scene builds without reading a file itself: each call checks the name, then returns a
 * JsonSceneBuild that does its work as the caller advances it. A bad name yields a build that is
 * done from the start and carries the error, so callers meet both kinds of failure through
 * status().
 */
#include "engine/data/json_scene_source.h"

#include <cassert>

#include "engine/data/internal/json_scene_build.h"
#include "engine/scene/world.h"

namespace fd {

namespace {

// A build refused before it began: the name itself is wrong.
class RefusedBuild : public SceneBuild {
 public:
  explicit RefusedBuild(Status error) : status_(std::move(error)) {}
  bool advance() override { return true; }
  float progress() const override { return 1.0f; }
  const Status& status() const override { return status_; }
  Status instantiate(World&) override { return status_; }

 private:
  Status status_;
};

}  // namespace

JsonSceneSource::JsonSceneSource(const TypeRegistry& types, const AssetRegistry& assets, std::string assets_dir)
    : types_(types), assets_(assets), assets_dir_(std::move(assets_dir)) {}

// Even an empty map switches reading to memory. Builds get the address of memory_, so a second
// call changes what a build that has yet to read its files will see.
void JsonSceneSource::use_files(std::map<std::string, std::string> files) {
  memory_ = std::move(files);
  in_memory_ = true;
}

std::unique_ptr<SceneBuild> JsonSceneSource::begin(World& world, std::string_view scene_name) {
  // The component types in a plan are pointers obtained from types_, and instantiate hands them to
  // the world.
  assert(&world.registry() == &types_ && "the world and its scene source must share one type registry");
  (void)world;
  return begin_scene(scene_name);
}

std::unique_ptr<SceneBuild> JsonSceneSource::begin_scene(std::string_view scene_name) const {
  if (Status st = check_plain_name("scene", scene_name); !st) return std::make_unique<RefusedBuild>(st);
  return std::make_unique<JsonSceneBuild>(types_, assets_, SceneFileAccess{assets_dir_, in_memory_ ? &memory_ : nullptr},
                                          JsonSceneBuild::Kind::Scene, std::string(scene_name));
}

std::unique_ptr<SceneBuild> JsonSceneSource::begin_prefab(std::string_view prefab_name) const {
  if (Status st = check_plain_name("prefab", prefab_name); !st) return std::make_unique<RefusedBuild>(st);
  return std::make_unique<JsonSceneBuild>(types_, assets_, SceneFileAccess{assets_dir_, in_memory_ ? &memory_ : nullptr},
                                          JsonSceneBuild::Kind::Prefab, std::string(prefab_name));
}

}  // namespace fd

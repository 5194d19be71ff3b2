#pragma once
// One scene (or one prefab, checked alone) being read, checked and then built, in shares:
//   1       read and parse every file: the scene, its includes, the prefabs they use
//   2       lay out the objects and components, expand prefab instances, record every id
//   3..     read the field values against the complete id table, a share per 200 objects
// Nothing is created until all of it passed, so a bad file never leaves half a scene behind.
// Internal to engine/data; JsonSceneSource hands these out.
#include <string>

#include "engine/data/asset_registry.h"
#include "engine/data/scene_files.h"
#include "engine/data/internal/scene_plan.h"
#include "engine/data/internal/scene_refs.h"
#include "engine/scene/scene_source.h"

namespace fd {

class JsonSceneBuild : public SceneBuild {
 public:
  enum class Kind { Scene, Prefab };
  JsonSceneBuild(const TypeRegistry& types, const AssetRegistry& assets, SceneFileAccess access, Kind kind,
                 std::string name);

  bool advance() override;
  float progress() const override;
  const Status& status() const override { return status_; }
  Status instantiate(World& world) override;

 private:
  Status read_files();
  Status compile();
  Status check_fields(size_t end);

  const TypeRegistry& types_;
  ScenePlan plan_;
  SceneFiles files_;
  SceneRefs refs_;
  Kind kind_;
  std::string name_;

  enum class Phase { Read, Compile, Check, Done };
  Phase phase_ = Phase::Read;
  int shares_done_ = 0;
  int shares_total_ = 3;   // known once the files are read; at least one share of each phase
  int check_shares_ = 1;
  size_t next_write_ = 0;
  size_t writes_per_share_ = 1;
  Status status_;
  bool instantiated_ = false;
};

}  // namespace fd

#include "engine/data/scene_checker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/data/json_scene_source.h"

namespace fd {
namespace fs = std::filesystem;

namespace {

// Stems of the .json files directly in `dir`, sorted.
Status list_json(const fs::path& dir, std::vector<std::string>& names) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
  }
  if (ec) return Status::error(dir.string() + ": cannot list the folder: " + ec.message());
  std::sort(names.begin(), names.end());
  return Status::ok();
}

Status run(std::unique_ptr<SceneBuild> build, const std::string& file) {
  while (!build->advance()) {
  }
  const Status& st = build->status();
  // A name the loader refuses is reported against the file that carries it.
  if (!st && st.message().rfind("not a ", 0) == 0) return Status::error(file + ": " + st.message());
  return st;
}

}  // namespace

Status check_all_scenes(const TypeRegistry& types, const AssetRegistry& assets, const std::string& assets_dir) {
  fs::path scenes = fs::path(assets_dir) / "scenes", prefabs = fs::path(assets_dir) / "prefabs";
  std::error_code ec;
  if (!fs::is_directory(scenes, ec)) return Status::error(scenes.string() + ": no such folder");
  std::vector<std::string> scene_names, prefab_names;
  if (Status st = list_json(scenes, scene_names); !st) return st;
  if (fs::is_directory(prefabs, ec)) {
    if (Status st = list_json(prefabs, prefab_names); !st) return st;
  }
  JsonSceneSource source(types, assets, assets_dir);
  for (const std::string& name : scene_names) {
    if (Status st = run(source.begin_scene(name), (scenes / (name + ".json")).string()); !st) return st;
  }
  for (const std::string& name : prefab_names) {
    if (Status st = run(source.begin_prefab(name), (prefabs / (name + ".json")).string()); !st) return st;
  }
  return Status::ok();
}

}  // namespace fd

/*
 * Finds the scene and prefab files by listing their folders, then drives a build of each to its
 * end without ever calling instantiate(). Values, ids and references therefore go through the same
 * checks as in a real load, and no World is needed. The first status that is not ok ends the run.
 */
#include "engine/data/scene_checker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/data/json_scene_source.h"
#include "engine/data/scene_files.h"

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
  // Directory order is unspecified; sorting makes the first problem reported the same on each run.
  std::sort(names.begin(), names.end());
  return Status::ok();
}

// A file whose name the loader would refuse is reported against that file.
Status run(const char* what, const std::string& name, const fs::path& file, std::unique_ptr<SceneBuild> build) {
  // The build passed in for such a name has already been refused, but its message cannot name the
  // file, so the name is checked again here.
  if (Status st = check_plain_name(what, name); !st) return Status::error(file.string() + ": " + st.message());
  while (!build->advance()) {
  }
  return build->status();
}

}  // namespace

Status check_all_scenes(const TypeRegistry& types, const AssetRegistry& assets, const std::string& assets_dir) {
  fs::path scenes = fs::path(assets_dir) / "scenes", prefabs = fs::path(assets_dir) / "prefabs";
  std::error_code ec;
  if (!fs::is_directory(scenes, ec)) return Status::error(scenes.string() + ": no such folder");
  std::vector<std::string> scene_names, prefab_names;
  if (Status st = list_json(scenes, scene_names); !st) return st;
  // Unlike the scenes folder, a missing prefabs folder just leaves the list empty.
  if (fs::is_directory(prefabs, ec)) {
    if (Status st = list_json(prefabs, prefab_names); !st) return st;
  }
  JsonSceneSource source(types, assets, assets_dir);
  for (const std::string& name : scene_names) {
    if (Status st = run("scene", name, scenes / (name + ".json"), source.begin_scene(name)); !st) return st;
  }
  for (const std::string& name : prefab_names) {
    if (Status st = run("prefab", name, prefabs / (name + ".json"), source.begin_prefab(name)); !st) return st;
  }
  return Status::ok();
}

}  // namespace fd

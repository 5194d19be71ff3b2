#pragma once
// Reading the files of one scene: the scene file, the files it includes and every prefab that it or
// they use, each parsed once. Internal to engine/data.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/status.h"
#include "engine/data/internal/scene_plan.h"

namespace fd {

// Names of scenes, prefabs and included files are plain names (letters, digits, spaces, '_' and
// '-'): a name may come from a data field or the console and must not reach outside its folder.
bool is_plain_name(std::string_view name);
// Ok for a plain name; otherwise says so: "not a scene name: '../x' (letters, digits, ...)".
Status check_plain_name(const char* what, std::string_view name);
// Included files may sit in folders below the scenes folder: plain names joined by '/'.
bool is_plain_path(std::string_view path);

// Where files come from: the disk below the assets folder, or texts in memory (tests). Paths are
// relative to the assets folder ("scenes/Main.json"); messages show them as <assets_dir>/<path>.
struct SceneFileAccess {
  std::string assets_dir;
  const std::map<std::string, std::string>* memory = nullptr;
};

class SceneFiles {
 public:
  SceneFiles(SceneFileAccess access, ScenePlan& plan) : access_(std::move(access)), plan_(plan) {}

  // Reads scenes/<name>.json with its includes, then the prefabs used anywhere in them.
  Status load_scene(std::string_view name);
  // Reads prefabs/<name>.json (and the prefabs it uses) to be checked alone.
  Status load_prefab(std::string_view name);

  // Files whose objects make up the scene, in creation order: included files before the file that
  // includes them.
  const std::vector<uint32_t>& object_files() const { return object_files_; }
  // The file of a prefab read by load_*; asserts that it was.
  uint32_t prefab_file(const std::string& name) const;
  // How many objects the scene will have, prefab instances counted in full.
  size_t object_count() const { return object_count_; }

 private:
  // Reads and parses a file once; `missing` tells a file that is not there from one that is bad.
  Status read(const std::string& relative, uint32_t& file, bool& missing);
  Status include(const std::string& relative, std::vector<std::string>& stack);
  Status check_top(uint32_t file, bool is_prefab);
  Status use_prefab(const std::string& name, size_t& count);
  Status walk(uint32_t file, JsonValue objects, std::string& pointer, size_t& count);
  Status fail(uint32_t file, const std::string& pointer, const std::string& reason) const;

  SceneFileAccess access_;
  ScenePlan& plan_;
  std::vector<uint32_t> object_files_;
  std::unordered_map<std::string, uint32_t> by_path_;
  std::unordered_map<std::string, uint32_t> prefabs_;
  std::unordered_map<std::string, size_t> prefab_sizes_;
  std::vector<std::string> prefab_stack_;  // prefabs being counted, to catch one that holds itself
  size_t object_count_ = 0;
};

}  // namespace fd

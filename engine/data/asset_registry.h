#pragma once
// Which named assets exist, per kind, and the file of each: scene files are checked against it, and
// the renderer and audio find their files through it.
//
// Folders below the assets folder (name = file name without its extension):
//   materials/*.json  pictures/*.png  sounds/*.wav|*.ogg  anim/clips/*.json
//   anim/controllers/*.json  fonts/*.ttf
// Meshes have no folder: the renderer adds its built-in shapes ("box", "sphere", ...) by name.
//
// A kind is checked once its folder exists or a name of it was added; until then any name of that
// kind is accepted. The facilities that own each kind bring their folders and built-ins one by one,
// and a scene written for a facility that is not there yet must still load; once the folder is there,
// a misspelt name is an error.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/scene/refs.h"

namespace fd {

class AssetRegistry {
 public:
  // Adds every asset found in the folders above. Two files of one kind with the same name (a.wav and
  // a.ogg) are an error, as a scene could not say which one it means.
  Status scan(const std::string& assets_dir);
  // Adds one name (built-ins, tests); `path` may be empty for assets that have no file.
  void add(AssetKind kind, std::string name, std::string path = {});

  bool checked(AssetKind kind) const { return kinds_[size_t(kind)].checked; }
  bool contains(AssetKind kind, std::string_view name) const;
  // The file of a named asset; null for an unknown name, empty for a built-in.
  const std::string* path(AssetKind kind, std::string_view name) const;
  // Known names in alphabetical order.
  std::vector<std::string> names(AssetKind kind) const;
  // Ok for no name, a known name, or any name of an unchecked kind; otherwise says which is missing.
  Status check(AssetKind kind, std::string_view name) const;

 private:
  struct Kind {
    bool checked = false;
    std::string folder;  // where its files were looked for, for messages
    std::map<std::string, std::string, std::less<>> paths;
  };
  static constexpr size_t kKinds = size_t(AssetKind::Mesh) + 1;
  std::array<Kind, kKinds> kinds_;
};

}  // namespace fd

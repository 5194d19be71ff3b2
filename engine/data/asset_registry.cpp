/*
 * Keeps one name-to-path map per asset kind, filled from disk by scan or one name at a time by
 * add. Both mark the kind as checked, and that flag decides whether check rejects an unknown name.
 * The lookups only read the maps. A scan that fails returns at once and leaves what it had added
 * so far in place.
 */
#include "engine/data/asset_registry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fd {
namespace fs = std::filesystem;

namespace {

struct Folder {
  AssetKind kind;
  const char* dir;
  std::vector<std::string_view> extensions;
};

// Built on the first call and shared afterwards. Mesh has no row, so scan leaves that kind
// unchecked.
const std::vector<Folder>& asset_folders() {
  static const std::vector<Folder> folders = {
      {AssetKind::Material, "materials", {".json"}},
      {AssetKind::Picture, "pictures", {".png"}},
      {AssetKind::Sound, "sounds", {".wav", ".ogg"}},
      {AssetKind::AnimClip, "anim/clips", {".json"}},
      {AssetKind::AnimController, "anim/controllers", {".json"}},
      {AssetKind::Font, "fonts", {".ttf"}},
  };
  return folders;
}

}  // namespace

Status AssetRegistry::scan(const std::string& assets_dir) {
  for (const Folder& folder : asset_folders()) {
    fs::path dir = fs::path(assets_dir) / folder.dir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    Kind& kind = kinds_[size_t(folder.kind)];
    kind.checked = true;
    kind.folder = dir.string();
    std::vector<fs::path> files;
    // Lists the folder itself, not its subfolders; listing errors arrive in ec instead of as
    // exceptions.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      // The extension must match exactly, case included: .PNG is passed over.
      if (it->is_regular_file(ec) &&
          std::find(folder.extensions.begin(), folder.extensions.end(), p.extension().string()) !=
              folder.extensions.end()) {
        files.push_back(p);
      }
    }
    if (ec) return Status::error(dir.string() + ": cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());  // the same result whatever order the disk lists them in
    for (const fs::path& p : files) {
      std::string name = p.stem().string();
      // emplace keeps an entry that is already there, so it->second is the earlier file: a.ogg
      // sorts first and a.wav is the one reported. A name put in by add before the scan clashes
      // the same way.
      auto [it, fresh] = kind.paths.emplace(name, p.string());
      if (!fresh) {
        return Status::error(p.string() + ": another " + asset_kind_name(folder.kind) + " is named '" + name +
                             "' (" + it->second + ")");
      }
    }
  }
  return Status::ok();
}

void AssetRegistry::add(AssetKind kind, std::string name, std::string path) {
  Kind& k = kinds_[size_t(kind)];
  k.checked = true;
  // Unlike in scan, a repeated name replaces the earlier path.
  k.paths[std::move(name)] = std::move(path);
}

bool AssetRegistry::contains(AssetKind kind, std::string_view name) const {
  const auto& paths = kinds_[size_t(kind)].paths;
  return paths.find(name) != paths.end();
}

const std::string* AssetRegistry::path(AssetKind kind, std::string_view name) const {
  const auto& paths = kinds_[size_t(kind)].paths;
  auto it = paths.find(name);
  return it == paths.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetRegistry::names(AssetKind kind) const {
  std::vector<std::string> out;
  for (const auto& [name, path] : kinds_[size_t(kind)].paths) out.push_back(name);
  return out;
}

Status AssetRegistry::check(AssetKind kind, std::string_view name) const {
  const Kind& k = kinds_[size_t(kind)];
  if (name.empty() || !k.checked || contains(kind, name)) return Status::ok();
  std::string message = std::string("no ") + asset_kind_name(kind) + " named '" + std::string(name) + "'";
  // The folder is empty for a kind filled through add alone, so the message then names no place.
  if (!k.folder.empty()) message += " in " + k.folder;
  return Status::error(message);
}

}  // namespace fd

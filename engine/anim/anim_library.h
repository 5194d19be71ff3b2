#pragma once
// The clips and controllers of a run, each read from its file once on first use and kept. A file
// that fails is remembered with its error, so it is reported, not re-read, on later uses.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/anim/controller_def.h"
#include "engine/core/status.h"
#include "engine/data/asset_registry.h"

namespace fd {

class AnimLibrary {
 public:
  // Files are found through the registry (which must outlive the library); without one only texts
  // given to add_text are known.
  explicit AnimLibrary(const AssetRegistry* assets = nullptr) : assets_(assets) {}

  // The text of an asset's file, used instead of the disk (tests, tools). Kind is AnimClip or
  // AnimController; messages name it anim/clips/<name>.json or anim/controllers/<name>.json.
  void add_text(AssetKind kind, std::string name, std::string text);

  // The named asset, or null with `error` saying which file is wrong where, or that none exists.
  // A controller's states come with their clips resolved.
  const Clip* clip(std::string_view name, Status& error);
  const ControllerDef* controller(std::string_view name, Status& error);

 private:
  template <class T>
  struct Entry {
    std::unique_ptr<T> value;
    Status error;
  };
  // The file's text and the name to show for it.
  Status read(AssetKind kind, std::string_view name, std::string& text, std::string& file) const;
  Status load_clip(std::string_view name, Clip& out) const;
  Status load_controller(std::string_view name, ControllerDef& out);

  const AssetRegistry* assets_;
  std::map<std::pair<AssetKind, std::string>, std::string> texts_;
  std::map<std::string, Entry<Clip>, std::less<>> clips_;
  std::map<std::string, Entry<ControllerDef>, std::less<>> controllers_;
};

}  // namespace fd

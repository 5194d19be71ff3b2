/*
 * Finds, parses and keeps clips and controllers by name. A lookup goes to the cache first; on a
 * miss, read() takes the text from add_text or from the registry's file, and a parser turns it
 * into a value. Loading a controller also looks up the clip of each state through the same cache,
 * so controllers share clips. The pointers handed out belong to the library and stay valid as long
 * as it lives.
 */
#include "engine/anim/anim_library.h"

#include "engine/anim/internal/anim_file.h"
#include "engine/anim/internal/clip_file.h"
#include "engine/anim/internal/controller_file.h"

namespace fd {
namespace {

const char* folder_of(AssetKind kind) { return kind == AssetKind::AnimClip ? "anim/clips" : "anim/controllers"; }

}  // namespace

void AnimLibrary::add_text(AssetKind kind, std::string name, std::string text) {
  // Has to come before the first use of the name: a result already cached, even a failed one, is
  // not looked up again.
  texts_[{kind, std::move(name)}] = std::move(text);
}

Status AnimLibrary::read(AssetKind kind, std::string_view name, std::string& text, std::string& file) const {
  if (auto it = texts_.find({kind, std::string(name)}); it != texts_.end()) {
    file = std::string(folder_of(kind)) + "/" + std::string(name) + ".json";
    text = it->second;
    return Status::ok();
  }
  // Without a registry the path is null, and the caller gets the same message as for a name that
  // does not exist.
  const std::string* path = assets_ ? assets_->path(kind, name) : nullptr;
  if (!path || path->empty()) {
    return Status::error("no " + std::string(asset_kind_name(kind)) + " named '" + std::string(name) + "' (no " +
                         folder_of(kind) + "/" + std::string(name) + ".json)");
  }
  file = *path;
  return AnimFile::read_text(*path, text);
}

Status AnimLibrary::load_clip(std::string_view name, Clip& out) const {
  std::string text, file;
  if (Status st = read(AssetKind::AnimClip, name, text, file); !st) return st;
  return parse_clip(text, file, std::string(name), out);
}

Status AnimLibrary::load_controller(std::string_view name, ControllerDef& out) {
  std::string text, file;
  if (Status st = read(AssetKind::AnimController, name, text, file); !st) return st;
  // Filled apart from the output, which is written only once every state has its clip.
  ControllerDef def;
  if (Status st = parse_controller(text, file, std::string(name), def); !st) return st;
  // A state whose clip cannot be used makes the controller unusable: it would stand still there.
  for (size_t i = 0; i < def.states.size(); ++i) {
    StateDef& s = def.states[i];
    Status error;
    s.clip = clip(s.clip_name, error);
    if (!s.clip) {
      return Status::error(file + ": /states/" + std::to_string(i) + "/clip: clip '" + s.clip_name +
                           "' cannot be used: " + error.message());
    }
  }
  out = std::move(def);
  return Status::ok();
}

const Clip* AnimLibrary::clip(std::string_view name, Status& error) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Entry<Clip> e;
    auto c = std::make_unique<Clip>();
    e.error = load_clip(name, *c);
    // A Status is true when all went well, so the value is kept only after a good load. After a
    // failure it stays null beside its message, and later calls return both again.
    if (e.error) e.value = std::move(c);
    it = clips_.emplace(std::string(name), std::move(e)).first;
  }
  error = it->second.error;
  return it->second.value.get();
}

const ControllerDef* AnimLibrary::controller(std::string_view name, Status& error) {
  auto it = controllers_.find(name);
  if (it == controllers_.end()) {
    Entry<ControllerDef> e;
    auto c = std::make_unique<ControllerDef>();
    e.error = load_controller(name, *c);
    if (e.error) e.value = std::move(c);
    it = controllers_.emplace(std::string(name), std::move(e)).first;
  }
  error = it->second.error;
  return it->second.value.get();
}

}  // namespace fd

#pragma once
// The interface's pictures by name, loaded into the texture bank on first use and kept for the run.
// A name already in the bank (a render target a camera draws into) is that picture; "builtin:<shape>"
// pictures are drawn in code (builtin_pictures.h); any other name is the file <directory>/<name>.png
// of the first directory that has it, read with stb_image.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/texture_bank.h"
#include "engine/scene/problems.h"

namespace fd {

class Component;

class PictureLibrary {
 public:
  // Empty directories are skipped.
  PictureLibrary(TextureBank& bank, std::vector<std::string> directories);

  // Where problems of pictures asked for without a component go; standard error until set. The UI
  // system points it at the world's problems.
  void set_report(Problems::Sink report) { report_ = std::move(report); }

  // The picture's texture, or 0 when it cannot be had. A picture that cannot be had is reported once
  // per name, as a problem of the component that first asked for it.
  TextureId get(const std::string& name, const Component& user);
  // Same, for code that has no component to name; the report names the picture alone.
  TextureId get(const std::string& name);

  const ImageData* image(TextureId id) const { return bank_.get(id); }
  TextureBank& bank() { return bank_; }

 private:
  // Loads or draws the picture; fills `error` when it cannot.
  TextureId load(const std::string& name, std::string& error);
  TextureId lookup(const std::string& name, const Component* user);

  TextureBank& bank_;
  std::vector<std::string> directories_;
  Problems::Sink report_ = Problems::standard_error();
  std::unordered_map<std::string, TextureId> known_;  // 0: failed (already reported)
};

}  // namespace fd

#pragma once
// The interface's pictures by name, loaded into the texture bank on first use and kept for the run.
// A name already in the bank (a render target a camera draws into) is that picture; "builtin:<shape>"
// pictures are drawn in code (builtin_pictures.h); any other name is the file <directory>/<name>.png
// of the first directory that has it, read with stb_image.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/texture_bank.h"

namespace fd {

class SceneObject;

class PictureLibrary {
 public:
  // Empty directories are skipped.
  PictureLibrary(TextureBank& bank, std::vector<std::string> directories);

  // The picture's texture, or 0 when it cannot be had. A picture that cannot be had is reported once
  // per name, naming the object that first asked for it.
  TextureId get(const std::string& name, const SceneObject& user);
  // Same, for code that has no object to name; the report names the picture alone.
  TextureId get(const std::string& name);

  const ImageData* image(TextureId id) const { return bank_.get(id); }
  TextureBank& bank() { return bank_; }

 private:
  // Loads or draws the picture; fills `error` when it cannot.
  TextureId load(const std::string& name, std::string& error);
  TextureId lookup(const std::string& name, const SceneObject* user);

  TextureBank& bank_;
  std::vector<std::string> directories_;
  std::unordered_map<std::string, TextureId> known_;  // 0: failed (already reported)
};

}  // namespace fd

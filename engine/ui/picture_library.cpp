/*
 * Resolves picture names to texture ids. Both get overloads go through lookup, which answers from
 * known_ or calls load, then remembers the result and reports a failure. load tries the bank, the
 * built-in pictures and the picture directories in that order.
 */
#include "engine/ui/picture_library.h"

#include <stb_image.h>

#include <filesystem>

#include "engine/scene/component.h"
#include "engine/ui/builtin_pictures.h"

namespace fd {

PictureLibrary::PictureLibrary(TextureBank& bank, std::vector<std::string> directories) : bank_(bank) {
  for (std::string& d : directories) {
    if (!d.empty()) directories_.push_back(std::move(d));
  }
}

TextureId PictureLibrary::get(const std::string& name, const Component& user) { return lookup(name, &user); }

TextureId PictureLibrary::get(const std::string& name) { return lookup(name, nullptr); }

TextureId PictureLibrary::lookup(const std::string& name, const Component* user) {
  if (name.empty()) return 0;
  if (auto it = known_.find(name); it != known_.end()) return it->second;
  std::string error;
  TextureId id = load(name, error);
  // Stored even when 0, so a failed picture is neither searched for nor reported again.
  known_[name] = id;
  if (id == 0) {
    std::string reason = "picture \"" + name + "\": " + error;
    if (user) user->report_problem(reason);
    else if (report_) report_(reason);
  }
  return id;
}

TextureId PictureLibrary::load(const std::string& name, std::string& error) {
  // A picture some engine part put in the bank itself (a camera's render target) is found by name.
  if (TextureId id = bank_.find(name)) return id;
  if (name.starts_with(kBuiltinPicturePrefix)) {
    std::optional<ImageData> drawn = draw_builtin_picture(name);
    if (!drawn) {
      error = "no such built-in picture";
      return 0;
    }
    return bank_.add(std::move(*drawn), name);
  }
  if (directories_.empty()) {
    error = "no picture directory is set";
    return 0;
  }
  // Starts at the first directory so that, when none has the file, the error still names a
  // concrete path.
  std::string path = directories_.front() + "/" + name + ".png";
  std::error_code ec;
  for (const std::string& dir : directories_) {
    // The error_code overload does not throw on a file system error; that directory then counts as
    // not having the file.
    if (std::filesystem::exists(dir + "/" + name + ".png", ec)) {
      path = dir + "/" + name + ".png";
      break;
    }
  }
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image convert to RGBA whatever the file holds, so a 64x32
  // picture takes 64 * 32 * 4 = 8192 bytes.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = "cannot read " + path + (why ? " (" + std::string(why) + ")" : std::string());
    return 0;
  }
  ImageData img;
  img.width = w;
  img.height = h;
  // Copied because the buffer belongs to stb_image and is freed next.
  img.rgba.assign(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  return bank_.add(std::move(img), name);
}

}  // namespace fd

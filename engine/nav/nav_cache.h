#pragma once
// Baked navigation meshes kept on disk, one file per bake input (named by the geometry's hash), so
// that loading a scene a second time does not bake again. Files are checked before use: a header
// with a magic number, a format version, the key and the payload's size and checksum. A file that
// fails any check is reported and ignored (the caller bakes again and overwrites it); it is never
// read as a mesh. Writes go to a temporary file that is then renamed over the old one, so a crash
// mid-write leaves no half file under the real name.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace fd {

class NavCache {
 public:
  // No directory: nothing is cached.
  NavCache() = default;
  explicit NavCache(std::string dir) : dir_(std::move(dir)) {}

  // $XDG_CACHE_HOME/familydays/navmesh (when XDG_CACHE_HOME is an absolute path), else
  // ~/.cache/familydays/navmesh.
  static std::string default_dir();

  bool enabled() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }
  // <dir>/<key as 16 hex digits>.bin
  std::string path_of(uint64_t key) const;

  enum class Lookup { Hit, Missing, Damaged };
  // Hit fills `payload`. Damaged says why in `why` (truncated, wrong magic, checksum, ...).
  Lookup load(uint64_t key, std::vector<uint8_t>& payload, std::string& why) const;
  // Creates the directory when needed.
  Status store(uint64_t key, std::span<const uint8_t> payload) const;

 private:
  std::string dir_;
};

}  // namespace fd

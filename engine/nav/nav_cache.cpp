/*
 * Keeps baked meshes on disk, one file per key, each a fixed header followed by the payload.
 * store() writes a temporary file and renames it into place; load() checks header, size and
 * checksum before it reports a hit, and tells a missing file from a damaged one. Both get the
 * file's place from path_of and touch no file when the cache is disabled.
 */
#include "engine/nav/nav_cache.h"

#include <pwd.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/nav/internal/fnv1a.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'F', 'D', 'N', 'A', 'V', 'M', 'S', 'H'};
// Must go up when the header or the meaning of the payload changes; load() then reports older
// files as damaged.
constexpr uint32_t kVersion = 1;
// The payload of one file is at most this large; anything claiming more is damaged, not read.
constexpr uint64_t kMaxPayload = 1ull << 30;

// Written in the host's byte order: the cache belongs to this machine.
struct FileHeader {
  char magic[8];
  uint32_t version;
  uint32_t header_size;
  uint64_t key;
  uint64_t payload_size;
  uint64_t checksum;  // FNV-1a of the payload
};
// 8 + 4 + 4 + 3 x 8 = 40. The struct is written as raw memory, so padding would end up in the
// file.
static_assert(sizeof(FileHeader) == 40, "the header has no padding");

uint64_t checksum(std::span<const uint8_t> bytes) {
  Fnv1a h;
  h.add(bytes.data(), bytes.size());
  return h.value();
}

std::string home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 can also mean that the user has no entry, hence the test of `found`. pw_dir
  // points into `buffer` and is copied into the result before that goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

}  // namespace

std::string NavCache::default_dir() {
  const std::string tail = "/familydays/navmesh";
  // A relative or empty value is ignored, as the XDG rules ask.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return xdg + tail;
  return home_dir() + "/.cache" + tail;
}

std::string NavCache::path_of(uint64_t key) const {
  char name[32];
  // Padded to 16 hex digits: key 255 becomes 00000000000000ff.bin.
  std::snprintf(name, sizeof name, "%016" PRIx64 ".bin", key);
  return (fs::path(dir_) / name).string();
}

NavCache::Lookup NavCache::load(uint64_t key, std::vector<uint8_t>& payload, std::string& why) const {
  payload.clear();
  if (!enabled()) return Lookup::Missing;
  std::string path = path_of(key);
  std::error_code ec;
  uint64_t file_size = fs::file_size(path, ec);
  // Any failure to read the size counts as missing, not only an absent file.
  if (ec) return Lookup::Missing;
  // Empties the payload, so bytes that were read but failed a check do not reach the caller.
  auto damaged = [&](std::string reason) {
    why = std::move(reason);
    payload.clear();
    return Lookup::Damaged;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return Lookup::Missing;
  FileHeader h{};
  if (file_size < sizeof h || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return damaged("shorter than its header");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return damaged("not a navigation mesh cache file (wrong magic)");
  if (h.version != kVersion || h.header_size != sizeof h)
    return damaged("cache format version " + std::to_string(h.version) + ", this build reads " + std::to_string(kVersion));
  if (h.key != key) return damaged("made for other geometry (the key inside differs from its name)");
  if (h.payload_size == 0 || h.payload_size > kMaxPayload) return damaged("its header gives an impossible size");
  // Checked before reading, so that a damaged size never makes us allocate or read blindly.
  if (file_size != sizeof h + h.payload_size)
    return damaged(file_size < sizeof h + h.payload_size ? "truncated" : "longer than its header says");
  payload.resize(size_t(h.payload_size));
  if (!in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(payload.size()))) return damaged("truncated");
  if (checksum(payload) != h.checksum) return damaged("its checksum does not match (the file is damaged)");
  return Lookup::Hit;
}

Status NavCache::store(uint64_t key, std::span<const uint8_t> payload) const {
  if (!enabled()) return Status::ok();
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return Status::error("cannot make the navigation cache folder " + dir_ + ": " + ec.message());
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.header_size = sizeof h;
  h.key = key;
  h.payload_size = payload.size();
  h.checksum = checksum(payload);
  std::string path = path_of(key);
  // The process id keeps two processes storing the same key out of each other's temporary file. It
  // lies in the same folder, so the rename replaces the old file in one step.
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
    // Closed before the test, so that an error while flushing the last bytes is seen too.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return Status::error("cannot write the navigation cache file " + temp);
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return Status::error("cannot put the navigation cache file in place at " + path + ": " + ec.message());
  }
  return Status::ok();
}

}  // namespace fd

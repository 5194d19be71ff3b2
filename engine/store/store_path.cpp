#include "engine/store/store_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace fd {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string account_home() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string default_store_path() {
  const std::string tail = "/familydays/store.db";
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + tail;
  std::string home = env("HOME");
  if (home.empty()) home = account_home();
  // With no home at all the store lands beside the working directory rather than at the root.
  if (home.empty()) home = ".";
  return home + "/.local/share" + tail;
}

}  // namespace fd

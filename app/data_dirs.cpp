/*
 * Settles both data folders as a pair in one if/else chain, then lets --assets replace the
 * authored one alone. Only the installed folder is probed on disk; the other choices are returned
 * unchecked, so the caller tests them.
 */
#include "app/data_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fd {
namespace {

namespace fs = std::filesystem;

bool is_dir(const fs::path& p) {
  std::error_code ec;
  // With the error code a missing or unreadable path gives false instead of throwing.
  return fs::is_directory(p, ec);
}

const char* env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset.
  return v && *v ? v : nullptr;
}

// The installed data folder for an executable at `exe`: FD_INSTALL_DATA_FROM_BIN is the path from the
// install's bin folder to its data folder (../share/familydays for the usual prefixes).
fs::path installed_data(const std::string& exe) {
  if (exe.empty()) return {};
  fs::path dir = fs::path(exe).parent_path() / FD_INSTALL_DATA_FROM_BIN;
  // With ../share/familydays, /opt/bin/familydays gives /opt/share/familydays once normalised.
  // Only assets is looked for, so a missing generated folder does not fall through to the build
  // tree.
  return is_dir(dir / "assets") ? dir.lexically_normal() : fs::path();
}

}  // namespace

std::string running_executable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

DataDirs data_dirs_for(const CommandLine& options, const std::string& exe) {
  DataDirs d;
  if (const char* root = env("FAMILYDAYS_DATA_DIR")) {
    d.assets = (fs::path(root) / "assets").string();
    d.generated = (fs::path(root) / "generated").string();
    d.source = "FAMILYDAYS_DATA_DIR";
  } else if (fs::path installed = installed_data(exe); !installed.empty()) {
    d.assets = (installed / "assets").string();
    d.generated = (installed / "generated").string();
    d.source = "the installed data folder";
  } else {
    const char* authored = env("FAMILYDAYS_ASSETS");
    d.assets = authored ? authored : FD_DEFAULT_ASSET_DIR;
    d.generated = FD_GENERATED_ASSET_DIR;
    d.source = authored ? "FAMILYDAYS_ASSETS" : "the build tree";
  }
  // Comes last so that generated keeps the folder chosen above.
  if (options.assets) {
    d.assets = *options.assets;
    d.source = "--assets";
  }
  return d;
}

}  // namespace fd

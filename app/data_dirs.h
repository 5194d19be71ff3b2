#pragma once
// Where the game's data is: the authored assets (scenes, prefabs, clips, materials) and the assets the
// build generates (sounds, pictures, baked caches). A build tree plays from the sources and its own
// build folder; an installed game plays from share/familydays beside its bin/ folder and never from
// the tree it was built in.
#include <string>

#include "app/command_line.h"

namespace fd {

struct DataDirs {
  std::string assets;     // authored
  std::string generated;  // made by the build
  const char* source = "";  // how they were found, for messages: "--assets", "FAMILYDAYS_DATA_DIR", ...
};

// In order: --assets DIR (the authored folder; the generated one is then found as below);
// $FAMILYDAYS_DATA_DIR/{assets,generated}; the installed share/familydays/{assets,generated} relative to
// the executable `exe`; else the folders the build was made with ($FAMILYDAYS_ASSETS still overrides
// the authored one there).
DataDirs data_dirs_for(const CommandLine& options, const std::string& exe);

// The running executable's path, or "" when the host cannot say.
std::string running_executable();

}  // namespace fd

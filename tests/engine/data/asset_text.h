#pragma once
// The text of a file shipped in the game's asset folder, for tests that parse a real prefab or scene.
#include <fstream>
#include <sstream>
#include <string>

namespace fd::test {

// `relative` is a path below the asset folder. A file that cannot be read gives "", which the parse
// that follows reports with its own error.
inline std::string read_asset(const std::string& relative) {
  std::ifstream in(std::string(FD_DEFAULT_ASSET_DIR) + "/" + relative);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fd::test

#include "fuzz/fuzz_assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/all_types.h"
#include "engine/render/render.h"
#include "engine/ui/ui_assets.h"
#include "fuzz/fuzz_check.h"

namespace fd::fuzz {

const TypeRegistry& game_types() {
  static const TypeRegistry* types = [] {
    auto* t = new TypeRegistry;  // lives as long as the process: inputs run until it exits
    register_all_types(*t);
    return t;
  }();
  return *types;
}

const AssetRegistry& game_assets() {
  static const AssetRegistry* assets = [] {
    auto* a = new AssetRegistry;
    Status st = a->scan(FD_ASSET_DIR);
    FD_FUZZ_REQUIRE(st.is_ok(), "the shipped assets do not scan");
    // The sounds and pictures drawn at build time, when this build made them, so that the shipped
    // scenes pass the checks and the mutations reach past the first missing asset.
    std::error_code ec;
    if (std::filesystem::is_directory(FD_GENERATED_ASSET_DIR, ec)) (void)a->scan(FD_GENERATED_ASSET_DIR);
    add_ui_assets(*a);
    register_builtin_meshes(*a);
    return a;
  }();
  return *assets;
}

std::map<std::string, std::string> asset_texts(std::string_view folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> texts;
  const fs::path root = FD_ASSET_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    texts[fs::relative(entry.path(), root).generic_string()] = text.str();
  }
  return texts;
}

}  // namespace fd::fuzz

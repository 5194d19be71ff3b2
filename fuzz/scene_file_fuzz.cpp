// Scene files: any bytes as scenes/Fuzz.json beside the shipped scene and prefab files (so includes
// and prefab instances resolve), read and checked as `--check-scenes` and a scene load do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/json_scene_source.h"
#include "fuzz/fuzz_assets.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  static const auto shipped = [] {
    auto files = fuzz::asset_texts("scenes");
    files.merge(fuzz::asset_texts("prefabs"));
    return files;
  }();
  auto files = shipped;
  files["scenes/Fuzz.json"] = std::string(reinterpret_cast<const char*>(data), size);
  JsonSceneSource source(fuzz::game_types(), fuzz::game_assets(), FD_ASSET_DIR);
  source.use_files(std::move(files));
  auto build = source.begin_scene("Fuzz");
  FD_FUZZ_REQUIRE(build != nullptr, "no build for a plain scene name");
  // Each share of the work must make progress: a build that never ends is a hang.
  for (int shares = 0; !build->advance(); ++shares) FD_FUZZ_REQUIRE(shares < 1000000, "the build never ends");
  FD_FUZZ_REQUIRE(build->status().is_ok() || !build->status().message().empty(), "a refusal without a reason");
  if (!build->status()) fuzz::show_refusal(build->status().message());
  return 0;
}

// Prefab files: any bytes as prefabs/Fuzz.json beside the shipped prefabs, checked alone as
// `--check-scenes` does, and placed in a small scene as an instance with overrides.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/json_scene_source.h"
#include "fuzz/fuzz_assets.h"
#include "fuzz/fuzz_check.h"

namespace {

void build_to_end(fd::SceneBuild& build) {
  for (int shares = 0; !build.advance(); ++shares) FD_FUZZ_REQUIRE(shares < 1000000, "the build never ends");
  FD_FUZZ_REQUIRE(build.status().is_ok() || !build.status().message().empty(), "a refusal without a reason");
  if (!build.status()) fd::fuzz::show_refusal(build.status().message());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  static const auto shipped = fuzz::asset_texts("prefabs");
  auto files = shipped;
  files["prefabs/Fuzz.json"] = std::string(reinterpret_cast<const char*>(data), size);
  // Two instances, one with overrides of its root: ids inside a prefab belong to each instance.
  files["scenes/Host.json"] = R"({"objects": [
      {"prefab": "Fuzz", "id": "a", "position": [1, 0, 2]},
      {"prefab": "Fuzz", "id": "b", "overrides": {"": {"active": false}}}]})";
  JsonSceneSource source(fuzz::game_types(), fuzz::game_assets(), FD_ASSET_DIR);
  source.use_files(std::move(files));
  auto alone = source.begin_prefab("Fuzz");
  FD_FUZZ_REQUIRE(alone != nullptr, "no build for a plain prefab name");
  build_to_end(*alone);
  auto placed = source.begin_scene("Host");
  FD_FUZZ_REQUIRE(placed != nullptr, "no build for a plain scene name");
  build_to_end(*placed);
  return 0;
}

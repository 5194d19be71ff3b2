// Animation controllers: any bytes as a controller file, its clips resolved from the shipped ones.
// A controller the reader accepts must name only states, parameters and clips it has.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/anim_library.h"
#include "fuzz/fuzz_assets.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  AnimLibrary library(&fuzz::game_assets());
  library.add_text(AssetKind::AnimController, "Fuzz", std::string(reinterpret_cast<const char*>(data), size));
  Status error;
  const ControllerDef* def = library.controller("Fuzz", error);
  if (!def) {
    FD_FUZZ_REQUIRE(!error.message().empty(), "a refusal without a reason");
    fuzz::show_refusal(error.message());
    return 0;
  }
  const int states = int(def->states.size());
  const int parameters = int(def->parameters.size());
  FD_FUZZ_REQUIRE(states > 0, "an accepted controller has no state");
  FD_FUZZ_REQUIRE(def->default_state >= 0 && def->default_state < states, "the default state is not a state");
  for (const StateDef& s : def->states) FD_FUZZ_REQUIRE(s.clip != nullptr, "a state's clip is not resolved");
  for (const TransitionDef& t : def->transitions) {
    FD_FUZZ_REQUIRE(t.to >= 0 && t.to < states, "a transition goes to no state");
    for (int from : t.from) FD_FUZZ_REQUIRE(from >= 0 && from < states, "a transition comes from no state");
    for (const Condition& c : t.when)
      FD_FUZZ_REQUIRE(c.parameter >= 0 && c.parameter < parameters, "a condition names no parameter");
  }
  return 0;
}

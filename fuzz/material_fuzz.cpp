// Material files: any bytes through the material reader. A material it accepts holds only values
// the renderer can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/material_library.h"
#include "fuzz/fuzz_check.h"

// Parses one input into a local Material. A refusal must carry a message and returns before any
// field is read; an accepted material has its numbers tested for being finite, then for their
// ranges.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  Material m;
  Status st = parse_material(std::string_view(reinterpret_cast<const char*>(data), size), "materials/Fuzz.json", m);
  if (!st) {
    FD_FUZZ_REQUIRE(!st.message().empty(), "a refusal without a reason");
    fuzz::show_refusal(st.message());
    return 0;
  }
  const float values[] = {m.colour.r, m.colour.g, m.colour.b, m.colour.a, m.pattern_colour.r,
                          m.pattern_colour.g, m.pattern_colour.b, m.pattern_colour.a, m.pattern_scale,
                          m.emissive, m.metal, m.rough};
  // Infinity would pass the one-sided tests of pattern_scale and emissive below, so this check has
  // to cover them.
  for (float v : values) FD_FUZZ_REQUIRE(std::isfinite(v), "an accepted material holds a value that is not finite");
  const float colours[] = {m.colour.r, m.colour.g, m.colour.b, m.colour.a,
                           m.pattern_colour.r, m.pattern_colour.g, m.pattern_colour.b, m.pattern_colour.a};
  // Both ends are allowed and alpha counts too: 1 passes, 1.5 aborts.
  for (float c : colours) FD_FUZZ_REQUIRE(c >= 0 && c <= 1, "an accepted colour is outside 0..1");
  // Zero is refused here, while an emissive of 0 is accepted.
  FD_FUZZ_REQUIRE(m.pattern_scale > 0, "an accepted material's pattern scale is not above 0");
  FD_FUZZ_REQUIRE(m.emissive >= 0, "an accepted material's emissive is below 0");
  FD_FUZZ_REQUIRE(m.metal >= 0 && m.metal <= 1 && m.rough >= 0 && m.rough <= 1,
                  "an accepted material's metal or rough is outside 0..1");
  return 0;
}

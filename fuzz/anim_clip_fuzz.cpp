// Animation clips: any bytes as a clip file. A clip the reader accepts must sample to finite poses at
// any time, looping or not, before its start and past its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/anim_library.h"
#include "fuzz/fuzz_check.h"

namespace {

// Hands each input to an AnimLibrary as the text of one clip, then asks for that clip by the same
// name. A null clip must come with a reason and ends the run. Otherwise the clip's own numbers are
// checked first, then every track is sampled at a spread of times, and the first broken promise
// aborts.
bool finite(fd::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  // Built anew for each input, so no clip carries over and a crash replays from its bytes alone.
  AnimLibrary library;
  library.add_text(AssetKind::AnimClip, "Fuzz", std::string(reinterpret_cast<const char*>(data), size));
  Status error;
  const Clip* clip = library.clip("Fuzz", error);
  if (!clip) {
    FD_FUZZ_REQUIRE(!error.message().empty(), "a refusal without a reason");
    fuzz::show_refusal(error.message());
    return 0;
  }
  FD_FUZZ_REQUIRE(std::isfinite(clip->duration) && clip->duration > 0, "an accepted clip's duration is not above 0");
  FD_FUZZ_REQUIRE(std::isfinite(clip->root_speed), "an accepted clip's root speed is not finite");
  const float d = clip->duration;
  // For a duration of 2 these are -1, 0, 0.74, 2, 5 and 1e6: before the start, at it, inside, at
  // the end and past it.
  const float times[] = {-1.0f, 0.0f, d * 0.37f, d, d * 2.5f, 1e6f};
  for (bool looping : {false, true}) {
    for (float t : times) {
      float local = clip->local_time(t, looping);
      FD_FUZZ_REQUIRE(std::isfinite(local), "clip time is not finite");
      for (const ClipTrack& track : clip->tracks) {
        PartPose pose = clip->sample(track, local, looping);
        FD_FUZZ_REQUIRE(finite(pose.offset) && finite(pose.ui_offset) && finite(pose.ui_scale) &&
                            std::isfinite(pose.alpha),
                        "an accepted clip samples to a pose that is not finite");
        FD_FUZZ_REQUIRE(std::isfinite(pose.rotation.x) && std::isfinite(pose.rotation.y) &&
                            std::isfinite(pose.rotation.z) && std::isfinite(pose.rotation.w),
                        "an accepted clip samples to a rotation that is not finite");
      }
    }
  }
  return 0;
}

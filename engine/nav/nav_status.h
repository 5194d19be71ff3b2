#pragma once
// The answer of a path query or an agent's walk, in our own terms.
#include <cstdint>

namespace fd {

enum class NavStatus : uint8_t {
  Ok,            // a whole path to the target
  Partial,       // the target cannot be reached from the start (or is too far for one search):
                 // the path ends at the reachable point nearest to it
  NoMesh,        // nothing is baked (no surfaces, or the bake failed)
  StartOffMesh,  // no walkable surface near the start
  EndOffMesh,    // no walkable surface near the target
  NoPath,        // the search itself failed
};

// Readable text for a person, e.g. "the target cannot be reached; the path ends nearest to it".
const char* nav_status_message(NavStatus status);

// Whether the status comes with points to walk.
constexpr bool has_points(NavStatus status) { return status == NavStatus::Ok || status == NavStatus::Partial; }

}  // namespace fd

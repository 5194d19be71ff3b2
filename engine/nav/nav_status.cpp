/*
 * Maps each navigation status to fixed text; the strings are literals, so callers may keep the
 * pointer.
 */
#include "engine/nav/nav_status.h"

namespace fd {

const char* nav_status_message(NavStatus status) {
  switch (status) {
    case NavStatus::Ok: return "a whole path to the target";
    case NavStatus::Partial: return "the target cannot be reached; the path ends at the reachable point nearest to it";
    case NavStatus::NoMesh: return "there is no navigation mesh (nothing walkable was baked)";
    case NavStatus::StartOffMesh: return "the start is not near any walkable surface";
    case NavStatus::EndOffMesh: return "the target is not near any walkable surface";
    case NavStatus::NoPath: return "the path search failed";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "unknown navigation status";
}

}  // namespace fd

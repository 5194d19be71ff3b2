#include "engine/kits/map_marker.h"

#include <cmath>
#include <limits>

#include "engine/scene/world.h"

namespace fd {

MapMarker* nearest_goal(const World& world, Vec3 from) {
  MapMarker* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  // find_all without inactive objects; a disabled marker is one the level has not reached yet.
  for (MapMarker* m : world.find_all<MapMarker>()) {
    if (!m->goal || !m->is_active_and_enabled()) continue;
    Vec3 d = m->object().position() - from;
    float distance = std::hypot(d.x, d.z);
    if (distance < best_distance) {
      best = m;
      best_distance = distance;
    }
  }
  return best;
}

void MapMarker::describe(TypeBuilder<MapMarker>& t) {
  t.field("color", &MapMarker::color)
      .field("picture", &MapMarker::picture)
      .field("size", &MapMarker::size)
      .field("goal", &MapMarker::goal);
}

}  // namespace fd

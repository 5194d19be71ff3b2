/*
 * Switches the markers of two object lists through one shared helper, once at start and again
 * whenever either method is called.
 */
#include "game/world/map_marker_on_off.h"

#include "engine/kits/map_marker.h"
#include "engine/scene/world.h"

namespace fd {

void MapMarkerOnOff::start() {
  // Enables go first, so an object in both lists ends with its marker off.
  EnableObjects();
  DisableObjects();
}

void MapMarkerOnOff::EnableObjects() { set_markers(Enables, true); }

void MapMarkerOnOff::DisableObjects() { set_markers(Disables, false); }

void MapMarkerOnOff::set_markers(const std::vector<ObjectRef>& objects, bool on) const {
  for (ObjectRef ref : objects) {
    SceneObject* o = get(ref);
    if (!o) continue;  // an empty entry, or an object already gone
    if (auto* marker = o->get<MapMarker>()) {
      marker->set_enabled(on);
    } else {
      // A missing marker is reported and the loop goes on to the remaining objects.
      report_problem(o->path() + " has no MapMarker to switch");
    }
  }
}

void MapMarkerOnOff::describe(TypeBuilder<MapMarkerOnOff>& t) {
  t.field("Enables", &MapMarkerOnOff::Enables).field("Disables", &MapMarkerOnOff::Disables);
  t.op("EnableObjects", &MapMarkerOnOff::EnableObjects).op("DisableObjects", &MapMarkerOnOff::DisableObjects);
}

}  // namespace fd

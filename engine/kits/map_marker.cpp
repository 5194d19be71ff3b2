/*
 * Lists the marker's colour, picture and size under their field names.
 */
#include "engine/kits/map_marker.h"

namespace fd {

void MapMarker::describe(TypeBuilder<MapMarker>& t) {
  t.field("color", &MapMarker::color).field("picture", &MapMarker::picture).field("size", &MapMarker::size);
}

}  // namespace fd

#pragma once
// An icon on the minimap for the object it is on: every MinimapController draws it while this
// component is enabled on an active object (the game switches markers by `MapMarker.enabled`).
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class MapMarker : public Component {
 public:
  Color color;
  PictureAsset picture;  // none: a disc
  float size = 28;       // canvas units across, whatever the map's own size

  static void describe(TypeBuilder<MapMarker>& t);
};

}  // namespace fd

#pragma once
// An icon on the minimap for the object it is on: every MinimapController draws it while this
// component is enabled on an active object (the game switches markers by `MapMarker.enabled`).
//
// A marker is a goal (the default) when it stands for somewhere the player has to go next: a task
// point, a finish point, the car's boarding place, a runner to catch. The screen-edge arrow points at
// the nearest goal. Landmarks that only help to find one's bearings (the home and school places, the
// car itself) set goal false: they show on the map and nothing points at them.
#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class World;

class MapMarker : public Component {
 public:
  Color color;
  PictureAsset picture;  // none: a disc
  float size = 28;       // canvas units across, whatever the map's own size
  bool goal = true;

  static void describe(TypeBuilder<MapMarker>& t);
};

// The goal marker nearest to `from` (on the ground plane) among the enabled markers on active
// objects; null when there is none.
MapMarker* nearest_goal(const World& world, Vec3 from);

}  // namespace fd

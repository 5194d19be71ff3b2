#pragma once
// Switches minimap markers for a step of a level: on its first frame (when the scene makes its
// object active) it enables the MapMarker on every object of Enables, then disables it on every
// object of Disables. The objects themselves stay active or inactive as they are.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class MapMarkerOnOff : public Component {
 public:
  std::vector<ObjectRef> Enables;   // objects whose marker shows
  std::vector<ObjectRef> Disables;  // objects whose marker hides

  void EnableObjects();
  void DisableObjects();

  void start() override;
  static void describe(TypeBuilder<MapMarkerOnOff>& t);

 private:
  void set_markers(const std::vector<ObjectRef>& objects, bool on) const;
};

}  // namespace fd

#pragma once
// The sun: light from one direction (its object's forward), with a shadow map that follows the
// current camera. The first active, enabled one in the scene lights it; the rest are ignored.
#include "engine/core/color.h"
#include "engine/scene/type_info.h"

namespace fd {

class DirectionalLight : public Component {
 public:
  Color colour{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.1f;
  bool shadows = true;
  float shadow_strength = 0.75f;  // 0: no darkening, 1: the sun's share of light fully blocked
  float shadow_distance = 35;     // metres from the camera that shadows reach

  static void describe(TypeBuilder<DirectionalLight>& t) {
    t.field("colour", &DirectionalLight::colour)
        .field("intensity", &DirectionalLight::intensity)
        .field("shadows", &DirectionalLight::shadows)
        .field("shadow_strength", &DirectionalLight::shadow_strength)
        .field("shadow_distance", &DirectionalLight::shadow_distance);
  }
};

}  // namespace fd

#pragma once
// The scene's sky, ambient light and fog. The first active, enabled one counts; a scene without one
// gets these defaults. Fog fades distant things into the horizon's colour, so the far end of the
// town melts into the sky instead of ending at an edge.
#include "engine/core/color.h"
#include "engine/scene/type_info.h"

namespace fd {

class Environment : public Component {
 public:
  Color sky_top{0.38f, 0.62f, 0.92f, 1};
  Color sky_horizon{0.80f, 0.89f, 0.96f, 1};  // also the fog's colour
  // Hemisphere ambient light: surfaces facing up get the sky's colours, those facing down `ground`.
  Color ground{0.55f, 0.50f, 0.42f, 1};
  float ambient = 0.55f;
  float fog_density = 0.006f;  // per metre (squared exponential); 0: no fog
  float fog_start = 10;        // metres from the camera with no fog at all

  static void describe(TypeBuilder<Environment>& t) {
    t.field("sky_top", &Environment::sky_top)
        .field("sky_horizon", &Environment::sky_horizon)
        .field("ground", &Environment::ground)
        .field("ambient", &Environment::ambient)
        .field("fog_density", &Environment::fog_density)
        .field("fog_start", &Environment::fog_start);
  }
};

}  // namespace fd

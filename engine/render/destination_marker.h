#pragma once
// Where the player should go: a glowing ring on the ground with a beam of light rising from it,
// gently pulsing, drawn additively so it glows over whatever is behind it. Its size follows
// `radius` and `height` times its object's scale.
#include "engine/core/color.h"
#include "engine/scene/type_info.h"

namespace fd {

class DestinationMarker : public Component {
 public:
  Color colour{1.0f, 0.78f, 0.25f, 1};
  float radius = 1.2f;  // metres
  float height = 5;     // of the beam, metres
  float pulse = 0.8f;   // pulses per second; 0 holds it steady

  static void describe(TypeBuilder<DestinationMarker>& t) {
    t.field("colour", &DestinationMarker::colour)
        .field("radius", &DestinationMarker::radius)
        .field("height", &DestinationMarker::height)
        .field("pulse", &DestinationMarker::pulse);
  }
};

}  // namespace fd

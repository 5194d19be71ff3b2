#pragma once
// The round frame laid over the minimap view (itself drawn round): transparent inside, a light rim,
// a thin band of `color` out to the circle that touches the square's sides, and clear outside that
// circle, so nothing of the map's square shows beyond its round edge.
#include "engine/core/color.h"
#include "engine/draw/texture_bank.h"

namespace fd {

ImageData draw_minimap_bezel(int size, Color color);

}  // namespace fd

#pragma once
// The picture laid over the square minimap view to make it round: transparent inside the circle
// that touches the square's sides, a light rim on that circle, and `color` over the corners (which
// are themselves rounded, so the whole reads as a round map in a small bezel).
#include "engine/core/color.h"
#include "engine/draw/texture_bank.h"

namespace fd {

ImageData draw_minimap_bezel(int size, Color color);

}  // namespace fd

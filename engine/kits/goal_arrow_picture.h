#pragma once
// The picture of the screen-edge arrow: a white arrowhead with a grey edge on a clear square, turned
// to point `angle` degrees clockwise from screen right (y down, as the canvas runs). The image's tint
// colours it like the goal's map marker.
#include "engine/draw/texture_bank.h"

namespace fd {

ImageData draw_goal_arrow(int size, float angle);

}  // namespace fd

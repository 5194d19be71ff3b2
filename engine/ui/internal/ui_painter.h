#pragma once
// Turns a laid-out interface into the draw list the renderer draws over the 3D view: each element's
// image, then its text, parents before children, so later siblings and higher canvases are on top.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/draw/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace fd {

class FontLibrary;
class PictureLibrary;

// `pressed` holds the buttons held down by a touch that is over them (drawn with their pressed tint).
void paint_ui(const UiLayout& layout, PictureLibrary& pictures, FontLibrary& fonts, const std::vector<ObjectId>& pressed,
              UiDrawList& out);

}  // namespace fd

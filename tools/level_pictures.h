#pragma once
// The twenty level pictures of the level selection and the success panel, one scene of each level's
// story, 16:9.
#include <vector>

#include "tools/picture_canvas.h"

namespace pictures {

// Level 0 first.
std::vector<Canvas> level_pictures();

}  // namespace pictures

#pragma once
// The pictures of the publisher's other apps (the local ad network's creatives and the success
// panel's promotional banners), the control-layout pictures of the settings and the game's logo.
// Creatives are drawn at twice their on-screen size so they stay sharp on dense screens.
#include <string>
#include <vector>

#include "tools/picture_canvas.h"

namespace pictures {

struct NamedPicture {
  std::string name;
  Canvas canvas;
};

std::vector<NamedPicture> app_pictures();

}  // namespace pictures

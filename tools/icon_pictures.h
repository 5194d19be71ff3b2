#pragma once
// The game's application icon for the desktop (the launcher, the task bar, the package): a rounded
// tile with the family's house, drawn at each size the icon theme asks for so small sizes stay crisp.
#include <vector>

#include "tools/app_pictures.h"

namespace pictures {

// "icon_48", "icon_128" and "icon_256".
std::vector<NamedPicture> icon_pictures();

}  // namespace pictures

#pragma once
// The dialogue's speaker pictures are drawn at build time from each member's model in every outfit
// of the wardrobe (PlayerTexture): "portrait_father" in the first outfit, "portrait_father_2" in
// the third. A talk names the first; the box shows the one in the clothes the member wears now.
#include <string>

#include "game/player/player_texture.h"

namespace fd {

// The picture of the speaker named by `picture` ("portrait_<member>") in the outfit the member's
// body wears in `wardrobe`. Any other name, a member whose body wears none of its list (or its
// first), or no wardrobe: `picture` as it is.
std::string dressed_portrait(const std::string& picture, const PlayerTexture* wardrobe);

}  // namespace fd

#pragma once
// The dialogue box's speaker pictures: a head-and-shoulders portrait of each family member, drawn in
// the colours and shapes of the member's model in the play scene (skin, hair and its cut, the first
// outfit's shirt), on a round backdrop of the member's own colour.
#include <vector>

#include "tools/app_pictures.h"

namespace pictures {

// "portrait_father", "portrait_mother", "portrait_son", "portrait_daughter", 256 x 256.
std::vector<NamedPicture> portrait_pictures();

}  // namespace pictures

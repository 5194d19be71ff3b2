#pragma once
// The dialogue box's speaker pictures: each family member's own model from the play scene (the
// rig prefab with the member's overrides, as assets/scenes/main/family.json dresses it), drawn head
// and shoulders from the front three-quarter view on a soft round backdrop of the member's colour,
// once in each outfit the member wears in some level.
// A change of the model or of a material changes the picture at the next build.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/app_pictures.h"

namespace pictures {

// "portrait_<member>" for the father, mother, son and daughter in the first outfit of the play
// scene's wardrobe, "portrait_<member>_<k>" in outfit k; 256 x 256, drawn from the models under
// `assets` (the source tree's assets folder). False with `error` when a model cannot be read.
bool portrait_pictures(const std::filesystem::path& assets, std::vector<NamedPicture>& out, std::string& error);

}  // namespace pictures

#pragma once
// What the fuzz targets share: the game's component classes and its assets, set up once per process
// (every input then costs only the loader under test).
#include <map>
#include <string>
#include <string_view>

#include "engine/data/asset_registry.h"
#include "engine/scene/type_info.h"

namespace fd::fuzz {

// Every component class of the executable.
const TypeRegistry& game_types();
// The shipped assets folder, scanned as the app scans it.
const AssetRegistry& game_assets();
// Every file below <assets>/<folder> whose name ends in `.json`, keyed by its path below the assets
// folder ("scenes/main/hud.json"): the texts a loader reads from memory instead of the disk.
std::map<std::string, std::string> asset_texts(std::string_view folder);

}  // namespace fd::fuzz

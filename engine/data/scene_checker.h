#pragma once
// Checks every scene file (<assets>/scenes/*.json) and prefab file (<assets>/prefabs/*.json) as the
// game would load them, without creating anything; `familydays --check-scenes` runs it.
#include <string>

#include "engine/core/status.h"
#include "engine/data/asset_registry.h"
#include "engine/scene/type_info.h"

namespace fd {

// Scenes in name order, then prefabs; stops at the first problem, whose message names the file, the
// JSON pointer and the reason. Files in folders below scenes/ are checked as parts of the scenes that
// include them. A missing scenes folder is an error (nothing to check is more likely a wrong path).
Status check_all_scenes(const TypeRegistry& types, const AssetRegistry& assets, const std::string& assets_dir);

}  // namespace fd

#pragma once
#include "engine/scene/type_info.h"

namespace fd {

class AssetRegistry;

// Registers the renderer's component classes (Camera, MeshRenderer, SkinnedMesh, DirectionalLight,
// Environment, DestinationMarker).
void register_render_types(TypeRegistry& registry);
// Adds the built-in meshes' names, so scene files that name a mesh are checked.
void register_builtin_meshes(AssetRegistry& assets);

}  // namespace fd

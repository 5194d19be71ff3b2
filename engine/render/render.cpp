/*
 * Fills two registries passed in by the caller: component classes under fixed names, and the
 * built-in meshes as mesh assets.
 */
#include "engine/render/render.h"

#include "engine/data/asset_registry.h"
#include "engine/render/camera.h"
#include "engine/render/destination_marker.h"
#include "engine/render/directional_light.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh.h"
#include "engine/render/town_map.h"

namespace fd {

void register_render_types(TypeRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<SkinnedMesh>("SkinnedMesh");
  registry.add<DirectionalLight>("DirectionalLight");
  registry.add<Environment>("Environment");
  registry.add<DestinationMarker>("DestinationMarker");
  registry.add<TownMap>("TownMap");
}

// Adds names only, not geometry. They come from the same list the renderer walks when it uploads
// the built-in meshes, so a name added there reaches both.
void register_builtin_meshes(AssetRegistry& assets) {
  for (const std::string& name : builtin_mesh_names()) assets.add(AssetKind::Mesh, name);
}

}  // namespace fd

#pragma once
// The render module. The renderer: cameras, meshes, materials, lights, sky, shadows and the UI
// overlay on OpenGL 3.3; screenshots.
//
// Public headers: camera.h, camera_math.h, destination_marker.h, directional_light.h,
//   environment.h, frame_meter.h, frame_params.h, mat4.h, material.h, material_library.h,
//   mesh_builder.h, mesh_data.h, mesh_renderer.h, readout.h, render_console.h, renderer.h,
//   skinned_mesh.h, town_map.h, virtual_display.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Components: Camera, MeshRenderer, SkinnedMesh, DirectionalLight, Environment, DestinationMarker,
//   TownMap.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_render_types(TypeRegistry& registry);

class AssetRegistry;
// Adds the built-in meshes (cube, sphere, capsule, ...) to the assets.
void register_builtin_meshes(AssetRegistry& assets);

}  // namespace fd

#pragma once
// The data module. Scene files: JSON with comments, prefabs and includes, field values, references,
// the scene checker and the asset registry.
//
// Public headers: asset_registry.h, json_doc.h, json_pointer.h, json_scene_source.h,
//   scene_checker.h, scene_files.h, value_json.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Modules it may use, and the libraries it wraps: engine/modules.txt.

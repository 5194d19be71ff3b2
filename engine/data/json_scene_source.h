#pragma once
// Scenes read from JSON files: <assets>/scenes/<Name>.json, with prefabs from <assets>/prefabs/<Name>.json.
//
// A scene file (comments allowed):
//   { "include": ["common_ui", "includes/hud"],   // files of the scenes folder, their objects first
//     "objects": [
//       { "id": "door1", "name": "Door", "active": true, "tag": "Wall",
//         "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Door", "id": "door1_c", "enabled": true,
//                           "Speed": 2, "Text": {"ref": "label1"}, "Steps": [ {"Enable": [{"ref": "a"}, null]} ] } ],
//         "children": [ ... ] },
//       { "prefab": "Car", "id": "car", "name": "FamilyCar", "position": [0, 0, 10],
//         "overrides": { "Body/Wheel": { "active": false },
//                        "": { "components": { "CarController": { "Speed": 3 } } } } } ] }
//
// Any key the format does not name is an error, and so is a key written twice in one object.
// Objects: every key is optional. Transform values are local to the parent; rotation is Euler degrees
// (x, y, z) as in quat.h. A missing name is the id, or "Object". Components are set up in file order;
// a component's keys other than type, id and enabled are its declared fields (never class-wide ones:
// those belong to the class, not to a scene).
//
// Includes: names relative to the scenes folder. An included file may include others; a file reached
// twice is included once; a cycle is an error. A file directly in the scenes folder is a scene and is
// checked on its own, so fragments that only make sense inside another scene go in a subfolder.
//
// Prefabs: a prefab file holds "objects" with exactly one root object. An instance may set id, name,
// active, tag and transform of that root, and "overrides" keyed by the path of names below the root
// ("" is the root): object properties, and fields (and "enabled") of the first component of a type.
// Ids inside a prefab belong to the instance: a reference there looks in the instance first, then
// outwards; "car/wheel" reaches the id "wheel" inside the instance "car".
//
// References: {"ref": "id"} names an object or component by id anywhere in the scene, included files
// too; null is no reference. A component field given an object's id takes that object's first
// component the field accepts.
//
// A bad file is refused whole, with a message naming the file, the JSON pointer and the reason.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset_registry.h"
#include "engine/scene/scene_source.h"
#include "engine/scene/type_info.h"

namespace fd {

// Builds hold on to the source: it must outlive every build it began.
class JsonSceneSource : public SceneSource {
 public:
  JsonSceneSource(const TypeRegistry& types, const AssetRegistry& assets, std::string assets_dir);

  // Reads files from memory instead of the disk (tests): keys are paths below the assets folder
  // ("scenes/Main.json", "prefabs/Car.json"); messages still name them <assets_dir>/<path>.
  void use_files(std::map<std::string, std::string> files);

  // The world must use the same type registry as the source.
  std::unique_ptr<SceneBuild> begin(World& world, std::string_view scene_name) override;
  // A scene, read and checked without a world.
  std::unique_ptr<SceneBuild> begin_scene(std::string_view scene_name) const;
  // A prefab read and checked alone. Ids it names but does not hold are let through: they belong to
  // the scenes it is placed in, which check them.
  std::unique_ptr<SceneBuild> begin_prefab(std::string_view prefab_name) const;

  const std::string& assets_dir() const { return assets_dir_; }

 private:
  const TypeRegistry& types_;
  const AssetRegistry& assets_;
  std::string assets_dir_;
  std::map<std::string, std::string> memory_;
  bool in_memory_ = false;
};

}  // namespace fd

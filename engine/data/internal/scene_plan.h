#pragma once
// What a scene file becomes once it is read and checked, before anything of it exists in a world:
// the objects in creation order, their components, and the field values still as JSON, each with the
// place it was written. Internal to engine/data.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/data/json_doc.h"
#include "engine/scene/type_info.h"

namespace fd {

struct SceneFile {
  std::string path;  // as messages name it: "assets/scenes/MainScene.json"
  JsonDoc doc;
};

struct IdEntry {
  bool is_component = false;
  uint32_t index = 0;  // into ScenePlan::objects or ScenePlan::components
  uint32_t file = 0;   // where it was declared, for the message about a second one
  std::string pointer;
};

// The ids one file level can see: the scene's own (its included files share them), or those inside
// one prefab instance. A lookup that misses here goes on to the enclosing scope, so a prefab's parts
// find each other first and two instances of one prefab do not clash.
struct IdScope {
  const IdScope* outer = nullptr;
  std::unordered_map<std::string, IdEntry> ids;

  const IdEntry* find(const std::string& id) const {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : &it->second;
  }
};

struct PlanObject {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  int32_t parent = -1;  // index of the parent object; -1 for a root
  uint32_t end = 0;     // one past the last object of its subtree: the subtree is [this, end)
  uint32_t first_component = 0, component_count = 0;
  const IdScope* instance_scope = nullptr;  // set on the root of a prefab instance: the ids inside it
};

struct PlanComponent {
  const TypeInfo* type = nullptr;
  uint32_t object = 0;
  bool enabled = true;
};

// Where a group of field values was written: for messages, and for resolving their references.
struct WriteSource {
  uint32_t file = 0;
  std::string pointer;  // of the component (or the override) that holds the fields
  const IdScope* scope = nullptr;
};

struct FieldWrite {
  uint32_t component = 0;
  const FieldInfo* field = nullptr;
  JsonValue value;  // in a file's document
  uint32_t source = 0;
};

struct ScenePlan {
  std::vector<std::unique_ptr<SceneFile>> files;
  std::deque<IdScope> scopes;        // scopes[0] is the scene's; a deque keeps them in place
  std::vector<PlanObject> objects;   // depth first, parent before its children
  std::vector<PlanComponent> components;  // each object's are contiguous, in file order
  std::vector<FieldWrite> writes;    // in the order they apply: a prefab's own values, then overrides
  std::vector<WriteSource> sources;

  // One default-made component per class used: scratch storage while values are checked, and what
  // reference fields test a target's class against before any real component exists.
  Component& sample(const TypeInfo& type) {
    auto& s = samples[&type];
    if (!s) s = type.create();
    return *s;
  }
  std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> samples;
};

}  // namespace fd

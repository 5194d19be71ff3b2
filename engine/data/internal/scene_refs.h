#pragma once
// References in a scene file's field values ({"ref": "id"} or null), resolved against the plan's ids:
// while checking, only whether each one names something of the right kind; once the objects exist,
// to the handles of what was created. Both ways run the same lookup, so a scene that passed the check
// resolves the same way when it is built. Internal to engine/data.
//
// An id is looked up in the scope of the file level that wrote the value (a prefab instance's own ids
// first, then outwards to the scene's); "car/wheel" names the id "wheel" inside the prefab instance
// "car". For a component field an object's id means that object's first component the field takes.
#include <string>
#include <vector>

#include "engine/data/asset_registry.h"
#include "engine/data/internal/scene_plan.h"
#include "engine/data/value_json.h"

namespace fd {

class SceneRefs {
 public:
  SceneRefs(ScenePlan& plan, const TypeRegistry& types, const AssetRegistry& assets);
  SceneRefs(const SceneRefs&) = delete;  // the reader's functions hold `this`
  SceneRefs& operator=(const SceneRefs&) = delete;

  // Ids found nowhere read as null: a prefab checked alone may name ids of the scenes it is placed in.
  void allow_missing() { allow_missing_ = true; }
  // From now on references resolve to these (indexed like the plan's objects and components).
  void set_created(const std::vector<ObjectId>* objects, const std::vector<ComponentId>* components) {
    objects_ = objects;
    components_ = components;
  }
  // The scope of the values read next.
  void set_scope(const IdScope* scope) { scope_ = scope; }
  const DocRefReader& reader() const { return reader_; }

 private:
  // What `ref` names; null (with true) for a null reference or a tolerated missing id.
  bool find(const JsonValue& ref, const ValueType& type, const IdEntry*& out, std::string& error) const;
  bool object(const JsonValue& ref, ObjectId& out, std::string& error) const;
  bool component(const JsonValue& ref, const ValueType& type, ComponentId& out, std::string& error) const;
  std::string class_name(const ValueType& type) const;

  ScenePlan& plan_;
  const TypeRegistry& types_;
  const AssetRegistry& assets_;
  const IdScope* scope_ = nullptr;
  bool allow_missing_ = false;
  const std::vector<ObjectId>* objects_ = nullptr;
  const std::vector<ComponentId>* components_ = nullptr;
  DocRefReader reader_;
};

}  // namespace fd

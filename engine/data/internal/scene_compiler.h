#pragma once
// Turns the objects of a scene's files into a plan: objects in creation order, their components and
// ids, prefab instances expanded with their overrides. Field values are collected, not read: they are
// checked once every id is known, since a reference may name an object further down the file.
// Internal to engine/data.
#include <string>

#include "engine/core/status.h"
#include "engine/data/scene_files.h"
#include "engine/data/internal/scene_plan.h"

namespace fd {

class SceneCompiler {
 public:
  SceneCompiler(const TypeRegistry& types, const SceneFiles& files, ScenePlan& plan)
      : types_(types), files_(files), plan_(plan) {}

  // The objects of every file of the scene, in the scene's scope.
  Status compile_scene();
  // The root of one prefab, as if a scene held nothing else.
  Status compile_prefab(const std::string& name);

 private:
  Status object(uint32_t file, const JsonValue& node, int32_t parent, IdScope& scope);
  Status instance(uint32_t file, const JsonValue& node, int32_t parent, IdScope& scope);
  Status component(uint32_t file, const JsonValue& node, uint32_t object, IdScope& scope);
  Status overrides(uint32_t file, const JsonValue& node, uint32_t root, const IdScope& local);
  Status override_components(uint32_t file, const JsonValue& node, uint32_t object, const std::string& path,
                             const IdScope& local);
  // One key of a component (or of a component's override): "enabled" or a field, collected for later.
  Status field(uint32_t file, uint32_t component, std::string_view key, const JsonValue& value, uint32_t& src,
               const IdScope& scope);
  // Reads name, active, tag and transform; `handled` is false for any other key.
  Status property(uint32_t file, std::string_view key, const JsonValue& value, PlanObject& o, bool& handled);
  Status declare(uint32_t file, const JsonValue& id, bool is_component, uint32_t index, IdScope& scope);
  Status fail(uint32_t file, const std::string& reason) const;  // at pointer_
  Status fail_value(uint32_t file, const Status& st) const;     // value_from_json's message, in its file
  uint32_t source(uint32_t file, const IdScope& scope);

  const TypeRegistry& types_;
  const SceneFiles& files_;
  ScenePlan& plan_;
  std::string pointer_;  // of the node being compiled, grown and cut back on the way down and up
};

}  // namespace fd

#pragma once
// What a field path names on one object, found once and then read or written as JSON text.
// The object's own state is reached through the class name "Object":
//   Object.activeSelf  bool, its own active flag (set activates or deactivates)
//   Object.position    [x, y, z] in the world     Object.rotation  Euler degrees [x, y, z] in the world
//   Object.tag, Object.name                      strings
//   Object.path        string "/Root/Child", read only
// Type.enabled is the component's enabled flag unless the class declares a field of that name.
// A FieldAccess points into the world: use it at once, before anything runs.
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/console/field_path.h"
#include "engine/scene/handle.h"
#include "engine/scene/type_info.h"

namespace fd {

class SceneObject;
struct RefReader;
struct RefWriter;

class FieldAccess {
 public:
  // Errors: an unknown class, no component of it on the object, an unknown field, an index past the
  // end of a list, a step the value does not have. `component` picks one of several components of the
  // class on the object (default: the first).
  static Status resolve(SceneObject& object, const FieldPath& path, FieldAccess& out,
                        Component* component = nullptr);

  // The value as one JSON text; references through `refs`, floats tidied (console_json.h).
  std::string get(const RefWriter& refs) const;
  // Writes the value from JSON text. On error the value is left as it was.
  Status set(std::string_view json, const RefReader& refs) const;
  // The form get() would give for a value written in a script: references written as targets become
  // their paths, numbers of float fields are rounded to float. For comparing against get().
  Status canonical(std::string_view json, const RefReader& reader, const RefWriter& writer,
                   std::string& out) const;

  // The type of the value named (int for a list's length, float for one part of a vector, ...).
  const ValueType& value_type() const;
  // The object a reference value names; null when unset or destroyed. An error for other values.
  Status referenced_object(ObjectId& out) const;
  const std::string& where() const { return where_; }

  enum class ObjectField { ActiveSelf, Position, Rotation, Tag, Name, Path };

 private:
  enum class Place { Value, Length, Part, ObjectState, Enabled };

  static Status resolve_object_state(const FieldPath& path, FieldAccess& out);
  Status step_into(const FieldPath::Step& step, bool last);

  Place place_ = Place::Value;
  const ValueType* type_ = nullptr;  // Value: the value's; Length: the list's; Part: the vector's
  void* storage_ = nullptr;
  int part_ = -1;                    // Part, ObjectState: which coordinate, -1 for the whole
  ObjectField object_field_ = ObjectField::ActiveSelf;
  SceneObject* object_ = nullptr;
  Component* component_ = nullptr;
  std::string where_;
};

}  // namespace fd

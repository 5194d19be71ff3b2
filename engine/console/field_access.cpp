/*
 * Finds what a parsed field path names on one scene object, then reads or writes it as JSON text.
 * Resolving walks the path's steps, moving a storage pointer and its type description together,
 * and records which kind of place was reached: a stored value, a list's length, one part of a
 * vector, a component's enabled flag or the object's own state. The later calls branch on that
 * kind, so resolve must have succeeded before they are used. Object state and the enabled flag go
 * through getters and setters; the rest goes straight to storage.
 */
#include "engine/console/field_access.h"

#include <cmath>
#include <limits>

#include "engine/data/value_json.h"
#include "engine/console/console_json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

using nlohmann::json;

// A list longer than this is a typo in a script, not a test of anything.
constexpr size_t kMaxListLength = 100000;

Status field_error(const std::string& where, const std::string& why) { return Status::error(where + ": " + why); }

std::string readable(const json& j) { return to_json_line(j); }

// A JSON number that a float holds: converting a double past float's range is undefined.
bool float_number(const json& j) {
  // The range test is made on the double, before any caller narrows it: 1e39 is a valid JSON
  // number but lies past float's largest value (about 3.4e38), so it is refused.
  return j.is_number() && std::fabs(j.get<double>()) <= double(std::numeric_limits<float>::max());
}

bool read_vec3(const json& j, Vec3& out) {
  // `out` is assigned only after all three elements pass, so a refused value such as [1, 2] or [1,
  // "a", 3] leaves the caller's vector untouched.
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& e : j) {
    if (!float_number(e)) return false;
  }
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

json vec3_json(Vec3 v) {
  json j = json::array({v.x, v.y, v.z});
  tidy_floats(j);
  return j;
}

// Steps from the address of the first coordinate, so the coordinates must lie next to each other
// as floats, in the order part_index numbers them. Every kind but Vec3 is treated as a Color;
// callers must have had a part number from part_index for this same type first.
float* vector_part(const ValueType& type, void* storage, int part) {
  if (type.kind == ValueKind::Vec3) return &(&static_cast<Vec3*>(storage)->x)[part];
  return &(&static_cast<Color*>(storage)->r)[part];
}

// The result is the offset vector_part uses: "z" gives 2 and a colour's "a" gives 3. A kind that
// is neither vector nor colour gives -1 for every name, which step_into relies on to refuse the
// step.
int part_index(ValueKind kind, std::string_view name) {
  static constexpr std::string_view vec[] = {"x", "y", "z"};
  static constexpr std::string_view col[] = {"r", "g", "b", "a"};
  if (kind == ValueKind::Vec3) {
    for (int i = 0; i < 3; ++i) if (vec[i] == name) return i;
  } else if (kind == ValueKind::Color) {
    for (int i = 0; i < 4; ++i) if (col[i] == name) return i;
  }
  return -1;
}

// The handles themselves, to put a value back exactly as it was when a write fails half-way.
RefWriter handle_writer() {
  // Each handle becomes the pair [index, generation], the shape read_handle takes back. Writing a
  // path instead would need a lookup on the way back, which could fail or find another object.
  return {[](ObjectId id) { return json::array({id.index, id.generation}); },
          [](ComponentId id) { return json::array({id.index, id.generation}); }};
}

// Anything that is not a pair, such as the null of an unset reference, becomes a default handle.
// It reports success in every case, so a reference cannot stop a value from being put back.
template <class Id>
bool read_handle(const json& j, Id& out) {
  if (j.is_array() && j.size() == 2) out = {j[0].get<uint32_t>(), j[1].get<uint32_t>()};
  else out = {};
  return true;
}

// The counterpart of handle_writer. The asset callback accepts every name, because the text being
// read back came from the field itself and must not be refused now.
RefReader handle_reader() {
  return {[](const json& j, ObjectId& out, std::string&) { return read_handle(j, out); },
          [](const json& j, const ValueType&, ComponentId& out, std::string&) { return read_handle(j, out); },
          [](AssetKind, const std::string&, std::string&) { return true; }};
}

// Resolves references written as targets and rounds numbers to what the field can hold.
Status canonical_value(const ValueType& type, json& j, const RefReader& reader, const RefWriter& writer,
                       const std::string& where) {
  std::string error;
  // Walks the type and the JSON side by side. JSON whose shape does not fit the type is left as
  // written and is no error here: a string given for a list field comes back as that same string,
  // and simply compares unequal to a real list.
  switch (type.kind) {
    case ValueKind::Object:
      if (!j.is_null()) {
        ObjectId id;
        if (!reader.object(j, id, error)) return field_error(where, error);
        // Reading to a handle and writing it out again brings different spellings of one object to
        // a single form. A null skips this and stays null.
        j = writer.object(id);
      }
      return Status::ok();
    case ValueKind::Component:
      if (!j.is_null()) {
        ComponentId id;
        if (!reader.component(j, type, id, error)) return field_error(where, error);
        j = writer.component(id);
      }
      return Status::ok();
    case ValueKind::List:
      if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
          // The location grows with the nesting, so an error deep inside reads like a path, for
          // example Bag.items[2].owner. The first failure ends the walk, with earlier elements
          // already rewritten in `j`.
          if (Status st = canonical_value(*type.element, j[i], reader, writer, where + "[" + std::to_string(i) + "]"); !st) return st;
        }
      }
      return Status::ok();
    case ValueKind::Record:
      if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
          // A key the record does not declare is passed over without an error and stays in the
          // JSON as written.
          if (const FieldInfo* f = type.record->find(key)) {
            if (Status st = canonical_value(*f->type, value, reader, writer, where + "." + key); !st) return st;
          }
        }
      }
      return Status::ok();
    default:
      tidy_floats(j);
      return Status::ok();
  }
}

}  // namespace

// `out` is reset first and filled as the walk goes on, so after an error it may be half filled and
// must not be used. The path needs at least one step, which parse_field_path ensures on success.
Status FieldAccess::resolve(SceneObject& object, const FieldPath& path, FieldAccess& out, Component* component) {
  out = FieldAccess{};
  out.object_ = &object;
  out.where_ = path.text;
  // Tested before the registry is asked, so the plain form "Object.x" always means the object's
  // own state, even if a class is registered under that name.
  if (path.type == "Object" && !path.class_wide) return resolve_object_state(path, out);
  const TypeInfo* info = object.world().registry().find(path.type);
  if (!info) return Status::error("no component class \"" + path.type + "\"");
  const std::string& first = path.steps[0].name;
  const FieldInfo* field = info->find_field(first);
  if (path.class_wide) {
    if (!field || !field->class_wide) return Status::error(path.type + " has no class-wide field \"" + first + "\"");
  } else {
    // The caller's component counts only if its type is this very TypeInfo; otherwise the loop
    // below takes the first match on the object. Types are compared by address, so a component of
    // a derived class does not match its base.
    out.component_ = component && &component->type() == info ? component : nullptr;
    for (const auto& c : object.components()) {
      if (!out.component_ && &c->type() == info) {
        out.component_ = c.get();
        break;
      }
    }
    if (!out.component_) return Status::error(object.path() + " has no " + path.type + " component");
    // Reached only when the class declares no field of this name, so a declared "enabled" wins.
    // type_ and storage_ stay null for this place, and code handling it must not read them.
    if (!field && first == "enabled") {
      if (path.steps.size() > 1) return field_error(path.text, "enabled is a bool; it has no parts");
      out.place_ = Place::Enabled;
      return Status::ok();
    }
    if (!field) return Status::error(path.type + " has no field \"" + first + "\"");
  }
  out.type_ = field->type;
  // For a class-wide field component_ is still null here, so the accessor of such a field must not
  // depend on an instance.
  out.storage_ = field->access(out.component_);
  // Step 0 was the field itself. The second argument marks the final step: for Bag.items.length, i
  // is 1 and the size 2, so "length" is last and may end the walk.
  for (size_t i = 1; i < path.steps.size(); ++i) {
    if (Status st = out.step_into(path.steps[i], i + 1 == path.steps.size()); !st) return st;
  }
  return Status::ok();
}

Status FieldAccess::resolve_object_state(const FieldPath& path, FieldAccess& out) {
  static const std::pair<std::string_view, ObjectField> names[] = {
      {"activeSelf", ObjectField::ActiveSelf}, {"position", ObjectField::Position}, {"rotation", ObjectField::Rotation},
      {"tag", ObjectField::Tag}, {"name", ObjectField::Name}, {"path", ObjectField::Path}};
  // type_ and storage_ stay null for object state; object_field_ and part_ alone say what is
  // meant.
  out.place_ = Place::ObjectState;
  bool found = false;
  for (const auto& [name, which] : names) {
    if (name == path.steps[0].name) {
      out.object_field_ = which;
      found = true;
    }
  }
  if (!found) {
    return Status::error("Object has no field \"" + path.steps[0].name +
                         "\" (activeSelf, position, rotation, tag, name, path)");
  }
  // Only these two have parts. Object.position.y sets part_ to 1, while plain Object.position
  // keeps the -1 that means the whole vector. A third step, as in Object.position.y.x, falls
  // through to the error.
  bool vector = out.object_field_ == ObjectField::Position || out.object_field_ == ObjectField::Rotation;
  if (path.steps.size() == 1) return Status::ok();
  if (path.steps.size() == 2 && vector) {
    out.part_ = part_index(ValueKind::Vec3, path.steps[1].name);
    if (out.part_ >= 0) return Status::ok();
  }
  return field_error(path.text, vector ? "a vector has only .x, .y and .z" : "this value has no parts");
}

Status FieldAccess::step_into(const FieldPath::Step& step, bool last) {
  // Keeps a reference to the type description before the step, so it still describes the old value
  // after type_ is moved on. storage_ and type_ must change together, or the next step would read
  // memory as the wrong type.
  const ValueType& t = *type_;
  if (step.is_index()) {
    if (t.kind != ValueKind::List) return field_error(where_, t.name + " is not a list; it cannot be indexed");
    size_t size = t.list_size(storage_);
    // With a length of 3, indexes 0 to 2 pass and 3 is refused. The check has to come before
    // list_at, which is handed the index as it is.
    if (step.index >= size) {
      return field_error(where_, "index " + std::to_string(step.index) + " is past the end (length " +
                                     std::to_string(size) + ")");
    }
    storage_ = t.list_at(storage_, step.index);
    type_ = t.element;
    return Status::ok();
  }
  if (t.kind == ValueKind::Record) {
    if (const FieldInfo* f = t.record->find(step.name)) {
      storage_ = f->access(storage_);
      type_ = f->type;
      return Status::ok();
    }
    return field_error(where_, t.name + " has no field \"" + step.name + "\"");
  }
  // type_ and storage_ stay on the list, because get and set need both to count or resize it. This
  // test comes before the search by name, so a final ".length" means the count even if an entry is
  // called "length".
  if (t.kind == ValueKind::List && step.name == "length" && last) {
    place_ = Place::Length;
    return Status::ok();
  }
  // A list of named entries ({name, value} records, as an animation controller's parameters) is
  // reached by name: param.walk is the value of the entry named "walk".
  if (t.kind == ValueKind::List && t.element->kind == ValueKind::Record) {
    // Both fields must exist and the name must be a String, since the loop below casts the name's
    // storage to std::string without a further check.
    const FieldInfo* name = t.element->record->find("name");
    const FieldInfo* value = t.element->record->find("value");
    if (name && value && name->type->kind == ValueKind::String) {
      size_t size = t.list_size(storage_);
      for (size_t i = 0; i < size; ++i) {
        void* entry = t.list_at(storage_, i);
        // The first entry with the name wins when there are duplicates. For entries "run" and
        // "walk", the step "walk" matches at i = 1 and the walk goes on from that entry's value,
        // not from the entry.
        if (*static_cast<const std::string*>(name->access(entry)) == step.name) {
          storage_ = value->access(entry);
          type_ = value->type;
          return Status::ok();
        }
      }
      return field_error(where_, "no entry named \"" + step.name + "\"");
    }
  }
  // A part can only end a path: it is a bare float inside the vector, with no steps of its own.
  // type_ and storage_ stay on the vector and part_ picks the float.
  int part = part_index(t.kind, step.name);
  if (part >= 0 && last) {
    place_ = Place::Part;
    part_ = part;
    return Status::ok();
  }
  return field_error(where_, "a " + t.name + " has no \"" + step.name + "\"");
}

const ValueType& FieldAccess::value_type() const {
  switch (place_) {
    case Place::Value: return *type_;
    case Place::Length: return primitive_value_type(ValueKind::Int);
    case Place::Part: return primitive_value_type(ValueKind::Float);
    case Place::Enabled: return primitive_value_type(ValueKind::Bool);
    case Place::ObjectState: break;
  }
  // Only object state gets this far. Object.position is a Vec3 and Object.position.y a Float, told
  // apart by part_; name, tag and path are strings.
  switch (object_field_) {
    case ObjectField::ActiveSelf: return primitive_value_type(ValueKind::Bool);
    case ObjectField::Position:
    case ObjectField::Rotation:
      return primitive_value_type(part_ < 0 ? ValueKind::Vec3 : ValueKind::Float);
    default: return primitive_value_type(ValueKind::String);
  }
}

// Reads through the stored pointers at each call, so it gives the value as it is now, not as it
// was when the path was resolved.
std::string FieldAccess::get(const RefWriter& refs) const {
  json j;
  switch (place_) {
    case Place::Value: j = value_to_json(*type_, storage_, refs); break;
    case Place::Length: j = type_->list_size(storage_); break;
    case Place::Part: j = *vector_part(*type_, storage_, part_); break;
    case Place::Enabled: j = component_->enabled(); break;
    case Place::ObjectState:
      switch (object_field_) {
        case ObjectField::ActiveSelf: j = object_->active_self(); break;
        case ObjectField::Position:
        case ObjectField::Rotation: {
          Vec3 v = object_field_ == ObjectField::Position ? object_->position() : object_->euler_angles();
          j = part_ < 0 ? vec3_json(v) : json((&v.x)[part_]);
          break;
        }
        case ObjectField::Tag: j = object_->tag(); break;
        case ObjectField::Name: j = object_->name(); break;
        case ObjectField::Path: j = object_->path(); break;
      }
      break;
  }
  tidy_floats(j);
  return to_json_line(j);
}

namespace {

Status set_object_state(SceneObject& o, FieldAccess::ObjectField field, int part, const json& j,
                        const std::string& where) {
  using enum FieldAccess::ObjectField;
  auto wrong = [&](const char* expected) {
    return field_error(where, std::string("expected ") + expected + ", got " + readable(j));
  };
  switch (field) {
    case ActiveSelf:
      if (!j.is_boolean()) return wrong("true or false");
      o.set_active(j.get<bool>());
      return Status::ok();
    case Position:
    case Rotation: {
      // Starts from the current vector because a single coordinate can only be written back with
      // the other two: setting y to 5 on [1, 2, 3] passes [1, 5, 3] to the setter.
      Vec3 v = field == Position ? o.position() : o.euler_angles();
      if (part >= 0) {
        if (!float_number(j)) return wrong("a number");
        (&v.x)[part] = j.get<float>();
      } else if (!read_vec3(j, v)) {
        return wrong("[x, y, z]");
      }
      if (field == Position) o.set_position(v);
      else o.set_euler_angles(v);
      return Status::ok();
    }
    case Tag:
    case Name:
      if (!j.is_string()) return wrong("a string");
      if (field == Tag) o.set_tag(j.get<std::string>());
      else o.set_name(j.get<std::string>());
      return Status::ok();
    // Path ends up here: it can be read but has no setter.
    default:
      return field_error(where, "read only");
  }
}

}  // namespace

Status FieldAccess::set(std::string_view text, const RefReader& refs) const {
  json j;
  if (!parse_json(text, j)) return field_error(where_, "not a JSON value: " + std::string(text));
  auto wrong = [&](const char* expected) {
    return field_error(where_, std::string("expected ") + expected + ", got " + readable(j));
  };
  switch (place_) {
    case Place::Value: {
      // Must be taken before the list is emptied below, or there would be nothing to restore.
      // References are kept as handles, so they come back exactly.
      json before = value_to_json(*type_, storage_, handle_writer());
      // A list written whole is new: its records start from their defaults rather than from whatever
      // the old elements at those places held. A record written alone is updated field by field.
      if (type_->kind == ValueKind::List) type_->list_resize(storage_, 0);
      Status st = value_from_json(*type_, storage_, j, refs, where_);
      if (!st) {
        // value_from_json may have written some fields before it failed, so the old value is
        // written over them. The caller still gets the first error, `st`, not the result of the
        // restoring.
        Status restored = value_from_json(*type_, storage_, before, handle_reader(), where_);
        assert(restored && "a value's own handles read back");
        (void)restored;
      }
      return st;
    }
    case Place::Length: {
      // Only JSON integers pass, so 2.0 is refused. An unsigned number too large for int64_t turns
      // negative in the conversion (18446744073709551615 becomes -1) and is caught by the test
      // against 0. This must all hold before the resize.
      if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > int64_t(kMaxListLength)) {
        return wrong("a length from 0 to 100000");
      }
      type_->list_resize(storage_, j.get<size_t>());
      return Status::ok();
    }
    case Place::Part:
      if (!float_number(j)) return wrong("a number");
      *vector_part(*type_, storage_, part_) = j.get<float>();
      return Status::ok();
    case Place::Enabled:
      if (!j.is_boolean()) return wrong("true or false");
      component_->set_enabled(j.get<bool>());
      return Status::ok();
    case Place::ObjectState:
      return set_object_state(*object_, object_field_, part_, j, where_);
  }
  return Status::ok();
}

Status FieldAccess::canonical(std::string_view text, const RefReader& reader, const RefWriter& writer,
                              std::string& out) const {
  json j;
  if (!parse_json(text, j)) return field_error(where_, "not a JSON value: " + std::string(text));
  // Works on the JSON alone and never touches the field. Using value_type() makes the path's last
  // step count: for Object.position.y the text is treated as a Float, not as a vector.
  if (Status st = canonical_value(value_type(), j, reader, writer, where_); !st) return st;
  out = to_json_line(j);
  return Status::ok();
}

Status FieldAccess::referenced_object(ObjectId& out) const {
  World& world = object_->world();
  // The place is tested first because type_ is null for the enabled flag and for object state.
  if (place_ == Place::Value && type_->kind == ValueKind::Object) {
    // The stored handle may outlive its object, so the world is asked; when it finds nothing,
    // `out` becomes the null handle and the call still succeeds.
    SceneObject* o = world.get(*static_cast<const ObjectId*>(storage_));
    out = o ? o->id() : ObjectId{};
    return Status::ok();
  }
  if (place_ == Place::Value && type_->kind == ValueKind::Component) {
    // Every Ref<T> is its handle alone (refs.h), whatever T is.
    Component* c = world.get(*static_cast<const ComponentId*>(storage_));
    out = c ? c->object().id() : ObjectId{};
    return Status::ok();
  }
  return field_error(where_, "is a " + value_type().name + ", not a reference to an object");
}

}  // namespace fd

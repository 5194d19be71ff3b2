/*
 * Turns the parsed JSON of a scene or prefab into a flat ScenePlan of objects, components, id
 * scopes and field writes, with nothing created in a world. compile_scene or compile_prefab starts
 * the walk once SceneFiles has loaded the files; object() recurses through children and through
 * instance(), which compiles a prefab's root in place and then applies its overrides. Object
 * properties are read and checked at once, while component fields become writes whose values
 * JsonSceneBuild reads later. The steps share pointer_, the JSON pointer of the node in hand,
 * which must be right whenever an error or a source is recorded.
 */
#include "engine/data/internal/scene_compiler.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/world_bounds.h"

#include "engine/data/json_pointer.h"
#include "engine/data/value_json.h"

namespace fd {

namespace {

constexpr uint32_t kNoSource = std::numeric_limits<uint32_t>::max();

// Cuts a pointer back to where it was when the scope ends, however the scope is left.
class PointerMark {
 public:
  explicit PointerMark(std::string& pointer) : pointer_(pointer), mark_(pointer.size()) {}
  ~PointerMark() { pointer_.resize(mark_); }
  PointerMark(const PointerMark&) = delete;
  PointerMark& operator=(const PointerMark&) = delete;

 private:
  std::string& pointer_;
  size_t mark_;
};

// A number as an author would write it: 10000, 0.0001, 1e+15.
std::string shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}
std::string shown(Vec3 v) { return "(" + shown(v.x) + ", " + shown(v.y) + ", " + shown(v.z) + ")"; }

// These lists serve messages alone; property() and its callers decide which keys are accepted, so
// a new key has to be added in both places.
const char* const kObjectKeys = "id, name, active, tag, position, rotation, scale, components, children or prefab";
const char* const kInstanceKeys = "prefab, id, name, active, tag, position, rotation, scale or overrides";
const char* const kOverrideKeys = "name, active, tag, position, rotation, scale or components";

}  // namespace

Status SceneCompiler::fail(uint32_t file, const std::string& reason) const {
  return Status::error(plan_.files[file]->path + ": " + pointer_ + ": " + reason);
}

Status SceneCompiler::fail_value(uint32_t file, const Status& st) const {
  return Status::error(plan_.files[file]->path + ": " + st.message());
}

// Stores the address of the scope, so a scope must keep its place in memory while others are added
// to plan_.scopes.
uint32_t SceneCompiler::source(uint32_t file, const IdScope& scope) {
  plan_.sources.push_back({file, pointer_, &scope});
  return uint32_t(plan_.sources.size() - 1);
}

// One scope serves the scene and its included files, so their ids must differ from each other and
// a reference can cross from one file to another.
Status SceneCompiler::compile_scene() {
  IdScope& scene = plan_.scopes.emplace_back();
  for (uint32_t file : files_.object_files()) {
    JsonValue objects = plan_.files[file]->doc.root().find("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
      pointer_ = "/objects";
      append_pointer_index(pointer_, i);
      if (Status st = object(file, objects[i], -1, scene); !st) return st;
    }
  }
  return Status::ok();
}

Status SceneCompiler::compile_prefab(const std::string& name) {
  IdScope& scope = plan_.scopes.emplace_back();
  uint32_t file = files_.prefab_file(name);
  pointer_ = "/objects/0";
  return object(file, plan_.files[file]->doc.root().find("objects")[0], -1, scope);
}

// Reads one of the keys that objects, instances and overrides share. An unknown key gives an ok
// status with handled false, so that each caller can name the keys it takes; a failed read leaves
// handled true, so the status has to be tested first.
Status SceneCompiler::property(uint32_t file, std::string_view key, const JsonValue& value, PlanObject& o,
                               bool& handled) {
  handled = true;
  static const std::string nowhere;
  DocRefReader none;
  auto read = [&](ValueKind kind, void* storage) {
    // The place is spelt out only for a message: most values are fine, and there are many.
    Status st = value_from_doc(primitive_value_type(kind), storage, value, none, nowhere);
    if (st) return st;
    // The first read failed without a place; the same read is repeated with one, purely to get the
    // message.
    std::string where = pointer_;
    append_pointer_key(where, key);
    return fail_value(file, value_from_doc(primitive_value_type(kind), storage, value, none, where));
  };
  if (key == "name") return read(ValueKind::String, &o.name);
  if (key == "tag") return read(ValueKind::String, &o.tag);
  if (key == "active") return read(ValueKind::Bool, &o.active);
  // Numbers that read fine can still lie far outside the town or scale an object to nothing; the
  // navigation grid and float precision both break there (world_bounds.h).
  auto refuse = [&](const std::string& reason) {
    PointerMark mark(pointer_);
    append_pointer_key(pointer_, key);
    return fail(file, reason);
  };
  if (key == "position") {
    if (Status st = read(ValueKind::Vec3, &o.position); !st) return st;
    if (inside_world(o.position)) return Status::ok();
    return refuse("position " + shown(o.position) + " is outside the world: each coordinate must be within " +
                  shown(kWorldHalfExtent) + " m of the origin");
  }
  if (key == "scale") {
    if (Status st = read(ValueKind::Vec3, &o.scale); !st) return st;
    if (scale_in_range(o.scale)) return Status::ok();
    return refuse("scale " + shown(o.scale) + " is out of range: each component's size must be from " +
                  shown(kMinScale) + " to " + shown(kMaxScale));
  }
  if (key == "rotation") {
    Vec3 degrees;
    Status st = read(ValueKind::Vec3, &degrees);
    if (st) o.rotation = Quat::euler(degrees);
    return st;
  }
  handled = false;
  return Status::ok();
}

// Enters an id in one scope. Objects and components share its table, so a door and its component
// cannot both be "door1"; equal ids in two prefab instances do not clash, as each instance has its
// own scope.
Status SceneCompiler::declare(uint32_t file, const JsonValue& id, bool is_component, uint32_t index, IdScope& scope) {
  PointerMark mark(pointer_);
  pointer_ += "/id";
  if (!id.is_string() || id.as_string().empty()) {
    return fail(file, std::string("expected a non-empty string for id, found ") + id.type_name());
  }
  std::string name(id.as_string());
  if (name.find('/') != std::string::npos) {
    return fail(file, "an id cannot hold '/' (it joins ids in references into prefab instances)");
  }
  // An existing entry is left alone, so on a duplicate it still holds the first place, which the
  // message quotes.
  auto [it, fresh] = scope.ids.try_emplace(name, IdEntry{is_component, index, file, pointer_});
  if (!fresh) {
    return fail(file, "duplicate id '" + name + "' (first at " + plan_.files[it->second.file]->path + ": " +
                          it->second.pointer + ")");
  }
  return Status::ok();
}

// Appends an object, then its components, then its children, depth first. A parent thus comes
// before its children in plan_.objects, which instantiate needs to look up the parent's created
// id.
Status SceneCompiler::object(uint32_t file, const JsonValue& node, int32_t parent, IdScope& scope) {
  if (!node.is_object()) return fail(file, std::string("expected an object, found ") + node.type_name());
  if (node.contains("prefab")) return instance(file, node, parent, scope);
  // Kept as an index, not a reference: children are appended to the same list before this call is
  // finished with its object.
  uint32_t index = uint32_t(plan_.objects.size());
  plan_.objects.emplace_back().parent = parent;
  // Keys may come in any order, so these three are set aside and handled in a fixed order after
  // the loop.
  JsonValue components, children, id;
  bool named = false;
  for (size_t m = 0; m < node.size(); ++m) {
    std::string_view key = node.key(m);
    JsonValue value = node.value(m);
    if (key == "components") components = value;
    else if (key == "children") children = value;
    else if (key == "id") id = value;
    else {
      named |= key == "name";
      bool handled = false;
      if (Status st = property(file, key, value, plan_.objects[index], handled); !st) return st;
      if (!handled) {
        PointerMark mark(pointer_);
        append_pointer_key(pointer_, key);
        return fail(file, "unknown key '" + std::string(key) + "' in an object (it takes " + kObjectKeys + ")");
      }
    }
  }
  if (id.exists()) {
    if (Status st = declare(file, id, false, index, scope); !st) return st;
    if (!named) plan_.objects[index].name = id.as_string();
  } else if (!named) {
    plan_.objects[index].name = "Object";
  }
  // An object's own components are added before any child's, so they form one run: with 5
  // components already planned and 2 here, first_component is 5, component_count is 2 and a
  // child's start at 7.
  plan_.objects[index].first_component = uint32_t(plan_.components.size());
  if (components.exists()) {
    PointerMark mark(pointer_);
    pointer_ += "/components";
    if (!components.is_array()) return fail(file, std::string("expected an array, found ") + components.type_name());
    for (size_t i = 0; i < components.size(); ++i) {
      PointerMark item(pointer_);
      append_pointer_index(pointer_, i);
      if (Status st = component(file, components[i], index, scope); !st) return st;
    }
  }
  plan_.objects[index].component_count = uint32_t(plan_.components.size()) - plan_.objects[index].first_component;
  if (children.exists()) {
    PointerMark mark(pointer_);
    pointer_ += "/children";
    if (!children.is_array()) return fail(file, std::string("expected an array, found ") + children.type_name());
    for (size_t i = 0; i < children.size(); ++i) {
      PointerMark item(pointer_);
      append_pointer_index(pointer_, i);
      if (Status st = object(file, children[i], int32_t(index), scope); !st) return st;
    }
  }
  // One past the last descendant: object 4 with two childless children takes 5 and 6 for them, so
  // its end is 7.
  plan_.objects[index].end = uint32_t(plan_.objects.size());
  return Status::ok();
}

// Compiles a prefab in place under parent. Its ids go into a scope of their own, linked to the
// surrounding one, so the same prefab can be placed many times.
Status SceneCompiler::instance(uint32_t file, const JsonValue& node, int32_t parent, IdScope& scope) {
  uint32_t prefab = files_.prefab_file(std::string(node.find("prefab").as_string()));  // checked when read
  IdScope& local = plan_.scopes.emplace_back();
  local.outer = &scope;
  uint32_t root = uint32_t(plan_.objects.size());
  {
    // Inside the prefab, errors and sources must be placed in the prefab's own file. The outer
    // pointer comes back before the status is tested, as the callers' PointerMarks cut it by
    // length.
    std::string outer_pointer = std::move(pointer_);
    pointer_ = "/objects/0";
    Status st = object(prefab, plan_.files[prefab]->doc.root().find("objects")[0], parent, local);
    pointer_ = std::move(outer_pointer);
    if (!st) return st;
  }
  plan_.objects[root].instance_scope = &local;
  JsonValue overrides_node;
  for (size_t m = 0; m < node.size(); ++m) {
    std::string_view key = node.key(m);
    JsonValue value = node.value(m);
    if (key == "prefab") continue;
    if (key == "overrides") {
      overrides_node = value;
    } else if (key == "id") {
      // The instance's id belongs to the surrounding scope, while an id that the prefab file gives
      // its root stays in the local one.
      if (Status st = declare(file, value, false, root, scope); !st) return st;
    } else {
      bool handled = false;
      if (Status st = property(file, key, value, plan_.objects[root], handled); !st) return st;
      if (!handled) {
        PointerMark mark(pointer_);
        append_pointer_key(pointer_, key);
        return fail(file, "unknown key '" + std::string(key) + "' in a prefab instance (it takes " + kInstanceKeys + ")");
      }
    }
  }
  // Overrides come last whatever the key order, so a position under "" replaces one given on the
  // instance itself.
  return overrides_node.exists() ? overrides(file, overrides_node, root, local) : Status::ok();
}

Status SceneCompiler::overrides(uint32_t file, const JsonValue& node, uint32_t root, const IdScope& local) {
  PointerMark mark(pointer_);
  pointer_ += "/overrides";
  if (!node.is_object()) return fail(file, std::string("expected an object keyed by child path, found ") + node.type_name());
  for (size_t m = 0; m < node.size(); ++m) {
    std::string path(node.key(m));
    JsonValue entry = node.value(m);
    PointerMark item(pointer_);
    append_pointer_key(pointer_, path);
    // "" is the instance's root; "Body/Wheel" goes down by names, first match at each step.
    uint32_t target = root;
    // For "Body/Wheel", start 0 gives the step "Body" and start 5 gives "Wheel"; start then
    // becomes 11, past the size of 10, and the loop ends. An empty path skips the loop and target
    // stays the root.
    for (size_t start = 0; !path.empty() && start <= path.size();) {
      size_t slash = std::min(path.find('/', start), path.size());
      std::string_view step(path.data() + start, slash - start);
      uint32_t found = 0;
      // Visits direct children only: target + 1 is the first child, and a child's end is the index
      // of its next sibling. No child can have index 0, so found can use 0 for no match.
      for (uint32_t c = target + 1; c < plan_.objects[target].end; c = plan_.objects[c].end) {
        if (plan_.objects[c].name == step) {
          found = c;
          break;
        }
      }
      if (!found) return fail(file, "no object '" + path + "' in this prefab");
      target = found;
      start = slash + 1;
    }
    if (!entry.is_object()) return fail(file, std::string("expected an object, found ") + entry.type_name());
    for (size_t e = 0; e < entry.size(); ++e) {
      std::string_view key = entry.key(e);
      JsonValue value = entry.value(e);
      if (key == "components") {
        if (Status st = override_components(file, value, target, path, local); !st) return st;
        continue;
      }
      bool handled = false;
      if (Status st = property(file, key, value, plan_.objects[target], handled); !st) return st;
      if (!handled) {
        PointerMark at(pointer_);
        append_pointer_key(pointer_, key);
        return fail(file, "unknown key '" + std::string(key) + "' in an override (it takes " + kOverrideKeys + ")");
      }
    }
  }
  return Status::ok();
}

// Records one key of a component, from the component itself or from an override. src is shared by
// the calls for one component, so three fields written together use one source.
Status SceneCompiler::field(uint32_t file, uint32_t component, std::string_view key, const JsonValue& value,
                            uint32_t& src, const IdScope& scope) {
  const TypeInfo& type = *plan_.components[component].type;
  PointerMark mark(pointer_);
  if (key == "enabled") {
    append_pointer_key(pointer_, key);
    Status st = value_from_doc(primitive_value_type(ValueKind::Bool), &plan_.components[component].enabled, value,
                                DocRefReader{}, pointer_);
    return st ? st : fail_value(file, st);
  }
  const FieldInfo* f = type.find_field(key);
  if (!f || f->class_wide) {
    append_pointer_key(pointer_, key);
    if (!f) return fail(file, "unknown field '" + std::string(key) + "' in " + type.name);
    return fail(file, "'" + std::string(key) + "' is a class-wide field of " + type.name +
                          "; scene files set the fields of each component only");
  }
  // pointer_ must still name the component here, without the key: JsonSceneBuild appends the
  // field's name to the source's pointer for its messages.
  if (src == kNoSource) src = source(file, scope);
  // The value is not read yet. Writes are applied in list order, so a prefab's Speed of 2 and an
  // override of 3 both stay in the list and the component ends with 3.
  plan_.writes.push_back({component, f, value, src});
  return Status::ok();
}

Status SceneCompiler::component(uint32_t file, const JsonValue& node, uint32_t object, IdScope& scope) {
  if (!node.is_object()) return fail(file, std::string("expected an object for a component, found ") + node.type_name());
  JsonValue type_node = node.find("type");
  if (!type_node.exists()) return fail(file, "a component needs a \"type\"");
  // Looked up ahead of the loop, wherever "type" stands in the node, because the other keys can
  // only be matched to fields through it.
  const TypeInfo* type = type_node.is_string() ? types_.find(type_node.as_string()) : nullptr;
  if (!type) {
    PointerMark mark(pointer_);
    pointer_ += "/type";
    if (!type_node.is_string()) return fail(file, std::string("expected a component type, found ") + type_node.type_name());
    return fail(file, "unknown component type '" + std::string(type_node.as_string()) + "'");
  }
  uint32_t index = uint32_t(plan_.components.size());
  plan_.components.push_back({type, object, true});
  uint32_t src = kNoSource;
  for (size_t m = 0; m < node.size(); ++m) {
    std::string_view key = node.key(m);
    JsonValue value = node.value(m);
    if (key == "type") continue;
    if (key == "id") {
      if (Status st = declare(file, value, true, index, scope); !st) return st;
    } else if (Status st = field(file, index, key, value, src, scope); !st) {
      return st;
    }
  }
  return Status::ok();
}

// Adds writes to components the prefab already has. It cannot add a component or give one an id,
// as the keys go straight to field().
Status SceneCompiler::override_components(uint32_t file, const JsonValue& node, uint32_t object, const std::string& path,
                                          const IdScope& local) {
  PointerMark mark(pointer_);
  pointer_ += "/components";
  if (!node.is_object()) return fail(file, std::string("expected an object keyed by component type, found ") + node.type_name());
  const PlanObject& o = plan_.objects[object];
  for (size_t m = 0; m < node.size(); ++m) {
    std::string type_name(node.key(m));
    JsonValue fields = node.value(m);
    PointerMark item(pointer_);
    append_pointer_key(pointer_, type_name);
    const TypeInfo* type = types_.find(type_name);
    if (!type) return fail(file, "unknown component type '" + type_name + "'");
    // One past the last component stands for not found; 0 would not do, as it can be a real
    // component's index.
    uint32_t target = o.first_component + o.component_count;
    for (uint32_t c = o.first_component; c < o.first_component + o.component_count; ++c) {
      if (plan_.components[c].type == type) {
        target = c;
        break;
      }
    }
    if (target == o.first_component + o.component_count) {
      return fail(file, (path.empty() ? std::string("the prefab's root") : "'" + path + "'") + " has no " + type_name);
    }
    if (!fields.is_object()) return fail(file, std::string("expected an object of fields, found ") + fields.type_name());
    uint32_t src = kNoSource;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (Status st = field(file, target, fields.key(f), fields.value(f), src, local); !st) return st;
    }
  }
  return Status::ok();
}

}  // namespace fd

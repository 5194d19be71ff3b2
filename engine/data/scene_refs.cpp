/*
 * Resolves the references written in a scene document into object and component handles. The
 * constructor fills a reader with callbacks into this object; object() and component() both go
 * through find(), which looks the id up in the scopes, and then check that what was found suits
 * the field. Handles come from objects_ and components_, indexed as in the plan. While such a
 * table is null, a reference is still checked but its handle stays empty.
 */
#include "engine/data/internal/scene_refs.h"

namespace fd {

namespace {

// Reads the first member without checking it, so it is only for references that find() has already
// accepted.
std::string ref_id(const JsonValue& ref) { return std::string(ref.value(0).as_string()); }

// The innermost scope wins: an id found there hides the same id further out.
const IdEntry* find_outwards(const IdScope* scope, const std::string& id) {
  for (; scope; scope = scope->outer) {
    if (const IdEntry* e = scope->find(id)) return e;
  }
  return nullptr;
}

}  // namespace

SceneRefs::SceneRefs(ScenePlan& plan, const TypeRegistry& types, const AssetRegistry& assets)
    : plan_(plan), types_(types), assets_(assets) {
  // The callbacks capture this, so the reader must not be used after this object is gone.
  reader_.object = [this](const JsonValue& ref, ObjectId& out, std::string& error) { return object(ref, out, error); };
  reader_.component = [this](const JsonValue& ref, const ValueType& type, ComponentId& out, std::string& error) {
    return component(ref, type, out, error);
  };
  reader_.asset = [this](AssetKind kind, const std::string& name, std::string& error) {
    Status st = assets_.check(kind, name);
    if (!st) error = st.message();
    return bool(st);
  };
}

std::string SceneRefs::class_name(const ValueType& type) const {
  const TypeInfo* t = types_.find(type.component_type);
  return t ? t->name : type.name;
}

// Success with a null `out` means a null reference, or an unknown id while allow_missing_ is set;
// callers must test for it. False comes with `error` filled.
bool SceneRefs::find(const JsonValue& ref, const ValueType& type, const IdEntry*& out, std::string& error) const {
  out = nullptr;
  if (ref.is_null()) return true;
  if (!ref.is_object() || ref.size() != 1 || ref.key(0) != "ref" || !ref.value(0).is_string() ||
      ref.value(0).as_string().empty()) {
    error = std::string("expected {\"ref\": \"id\"} or null for a reference to ") +
            (type.kind == ValueKind::Object ? "an object" : class_name(type)) + ", found " + ref.type_name();
    return false;
  }
  std::string id = ref_id(ref);
  size_t slash = id.find('/');
  if (slash == std::string::npos) {
    out = find_outwards(scope_, id);
  } else {
    // Into prefab instances: each further step looks only inside the instance named so far.
    out = find_outwards(scope_, id.substr(0, slash));
    // For "a/bc/d", "a" is looked up through the scopes with slash at 1. The first pass finds the
    // next slash at 4 and looks up "bc" (4 - 1 - 1 = 2 characters) inside "a"; the second finds no
    // further slash, takes the rest, "d", and ends the loop. A step that isn't found also ends it,
    // leaving `out` null for the check below.
    while (out && slash != std::string::npos) {
      const IdScope* inside = out->is_component ? nullptr : plan_.objects[out->index].instance_scope;
      if (!inside) {
        error = "'" + id.substr(0, slash) + "' in '" + id + "' is not a prefab instance";
        return false;
      }
      size_t next = id.find('/', slash + 1);
      out = inside->find(id.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
      slash = next;
    }
  }
  if (!out && !allow_missing_) {
    error = "no object or component with id '" + id + "'";
    return false;
  }
  return true;
}

bool SceneRefs::object(const JsonValue& ref, ObjectId& out, std::string& error) const {
  const IdEntry* e = nullptr;
  if (!find(ref, primitive_value_type(ValueKind::Object), e, error)) return false;
  out = {};
  if (!e) return true;
  if (e->is_component) {
    error = "a reference to the wrong kind of thing: '" + ref_id(ref) + "' is a component (" +
            plan_.components[e->index].type->name + "), the field takes an object";
    return false;
  }
  if (objects_) out = (*objects_)[e->index];
  return true;
}

// A component field may name a component directly or an object, which then stands for its first
// component that fits.
bool SceneRefs::component(const JsonValue& ref, const ValueType& type, ComponentId& out, std::string& error) const {
  const IdEntry* e = nullptr;
  if (!find(ref, type, e, error)) return false;
  out = {};
  if (!e) return true;
  uint32_t index = 0;
  if (e->is_component) {
    const TypeInfo& target = *plan_.components[e->index].type;
    if (!type.accepts(plan_.sample(target))) {
      error = "a reference to the wrong kind of thing: component '" + ref_id(ref) + "' is a " + target.name +
              ", not a " + class_name(type);
      return false;
    }
    index = e->index;
  } else {
    const PlanObject& o = plan_.objects[e->index];
    uint32_t end = o.first_component + o.component_count;
    // `end` doubles as "nothing found yet": the loop stops as soon as index differs from it, so
    // the earliest match in plan order is taken.
    index = end;
    for (uint32_t c = o.first_component; c < end && index == end; ++c) {
      if (type.accepts(plan_.sample(*plan_.components[c].type))) index = c;
    }
    if (index == end) {
      error = "a reference to the wrong kind of thing: object '" + ref_id(ref) + "' has no " + class_name(type);
      return false;
    }
  }
  if (components_) out = (*components_)[index];
  return true;
}

}  // namespace fd

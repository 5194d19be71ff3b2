/*
 * Finds components by registered class name and gives type-checked access to their fields. Calls
 * on an object go through on(), which resolves the name in that object's world and scans its
 * components. raw_field() then looks the field up and compares its type before handing out the
 * pointer that the header's template casts. unmet_by() applies the same field tests to a type
 * alone, with no object needed.
 */
#include "game/core/unwritten_classes.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/world.h"

namespace fd {

namespace {

bool same_value_type(const ValueType& have, const ValueType& want) {
  if (have.kind != want.kind) return false;
  if (have.kind == ValueKind::Asset) return have.asset == want.asset;
  if (have.kind == ValueKind::Component) return have.component_type == want.component_type;
  // Lists and records match only as the very same descriptor object, so two separate descriptors
  // of equal shape count as different.
  if (have.kind == ValueKind::List || have.kind == ValueKind::Record) return &have == &want;
  return true;
}

}  // namespace

Component* UnwrittenClass::on(const SceneObject* object) const {
  if (!object) return nullptr;
  const TypeInfo* t = object->world().registry().find(name_);
  if (!t) return nullptr;
  for (const auto& c : object->components()) {
    // Types are compared by address, so a component whose own type merely derives from this one is
    // passed over.
    if (&c->type() == t && !c->object().destroy_pending()) return c.get();
  }
  return nullptr;
}

void UnwrittenClass::set_enabled(const SceneObject* object, bool enabled) const {
  if (Component* c = on(object)) c->set_enabled(enabled);
}

bool UnwrittenClass::lists(std::string_view name, const ValueType& want) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const Field& f) { return f.name == name && same_value_type(f.type(), want); });
}

void* UnwrittenClass::raw_field(const SceneObject* object, std::string_view name, const ValueType& want) const {
  // The entry's list is what the test holds the stand-ins to; a field used but not listed escapes it.
  assert(lists(name, want) && "list the field in its UnwrittenClass entry");
  Component* c = on(object);
  if (!c) return nullptr;
  const FieldInfo* f = c->type().find_field(name);
  // The caller casts the result to V* unchecked, so a field of another type must end here as null.
  if (!f || f->class_wide || !same_value_type(*f->type, want)) return nullptr;
  return f->access(c);
}

std::vector<std::string> UnwrittenClass::unmet_by(const TypeInfo& type) const {
  std::vector<std::string> unmet;
  for (const Field& want : fields_) {
    const std::string field = type.name + "." + std::string(want.name);
    const FieldInfo* f = type.find_field(want.name);
    if (!f) {
      unmet.push_back(field + " is not declared");
    } else if (f->class_wide) {
      unmet.push_back(field + " is class-wide, the game uses one per component");
    } else if (!same_value_type(*f->type, want.type())) {
      unmet.push_back(field + " holds " + f->type->name + ", the game uses " + want.type().name);
    }
  }
  return unmet;
}

}  // namespace fd

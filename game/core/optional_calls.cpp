/*
 * Resolves a class name against the world's registry at run time, then finds a component of that
 * type and works on it through its operation and field tables. Lookup narrows from name to
 * TypeInfo to live component, and a failure at any step comes back as null or false instead of an
 * error. Raw field pointers are handed out only after the stored type matches the wanted one,
 * which the header's static_cast relies on. The functions at the end use this for ads and the
 * selected player, while analytics goes straight to its system.
 */
#include "game/core/optional_calls.h"

namespace fd {

namespace {

// Assets and components must also agree on which asset or component class they hold. Lists and
// records match only when both sides are the very same descriptor object; two separate descriptors
// of equal shape do not.
bool same_value_type(const ValueType& have, const ValueType& want) {
  if (have.kind != want.kind) return false;
  if (have.kind == ValueKind::Asset) return have.asset == want.asset;
  if (have.kind == ValueKind::Component) return have.component_type == want.component_type;
  if (have.kind == ValueKind::List || have.kind == ValueKind::Record) return &have == &want;
  return true;
}

}  // namespace

const TypeInfo* LaterClass::type(const World& world) const { return world.registry().find(name_); }

Component* LaterClass::on(const SceneObject* object) const {
  if (!object) return nullptr;
  const TypeInfo* t = type(object->world());
  if (!t) return nullptr;
  for (const auto& c : object->components()) {
    // Types are compared by descriptor address, so a component of a derived class is not found
    // under its base's name. An object waiting to be destroyed counts as having none.
    if (&c->type() == t && !c->object().destroy_pending()) return c.get();
  }
  return nullptr;
}

Component* LaterClass::first_in(const World& world) const {
  const TypeInfo* t = type(world);
  if (!t) return nullptr;
  Component* found = nullptr;
  world.walk([&](SceneObject& o) {
    // True asks the walk for the next object; false ends it, which happens as soon as found is
    // set.
    if (o.destroy_pending()) return true;
    found = on(&o);
    return found == nullptr;
  });
  return found;
}

bool LaterClass::set_enabled(const SceneObject* object, bool enabled) const {
  Component* c = on(object);
  if (c) c->set_enabled(enabled);
  return c != nullptr;
}

bool LaterClass::call(const SceneObject* object, std::string_view op, const OpArg& arg) const {
  return call(on(object), op, arg);
}

bool LaterClass::call(Component* component, std::string_view op, const OpArg& arg) const {
  if (!component) return false;
  const OpInfo* info = component->type().find_op(op);
  if (!info) return false;
  const ArgKind given = std::holds_alternative<int>(arg)           ? ArgKind::Int
                        : std::holds_alternative<float>(arg)       ? ArgKind::Float
                        : std::holds_alternative<bool>(arg)        ? ArgKind::Bool
                        : std::holds_alternative<std::string>(arg) ? ArgKind::String
                                                                   : ArgKind::None;
  // Kinds must match exactly, with no conversion: an int 1 given to an operation that takes a
  // float returns false and nothing is called. An empty argument counts as None and fits only
  // operations without one.
  if (given != info->arg) return false;
  info->call(*component, arg);
  return true;
}

void* LaterClass::raw_field(const SceneObject* object, std::string_view name, const ValueType& want) const {
  Component* c = on(object);
  if (!c) return nullptr;
  const FieldInfo* f = c->type().find_field(name);
  // Class-wide fields are refused here and left to raw_class_field, so the two lookups never
  // answer for each other's fields.
  if (!f || f->class_wide || !same_value_type(*f->type, want)) return nullptr;
  return f->access(c);
}

void* LaterClass::raw_class_field(const World& world, std::string_view name, const ValueType& want) const {
  const TypeInfo* t = type(world);
  if (!t) return nullptr;
  const FieldInfo* f = t->find_field(name);
  if (!f || !f->class_wide || !same_value_type(*f->type, want)) return nullptr;
  // Class-wide storage belongs to no component, hence the null; the check above keeps instance
  // fields from being reached this way.
  return f->access(nullptr);
}

bool call_ads(const World& world, std::string_view op) {
  return later::AdManager.call(later::AdManager.first_in(world), op);
}

bool log_analytics_event(const World& world, const std::string& name) {
  AnalyticsSdk* analytics = world.system<AnalyticsSdk>();
  if (analytics) analytics->log_event(name);
  return analytics != nullptr;
}

int selected_player_index(const World& world) {
  const int32_t* id = later::InAppPurchase.class_field<int32_t>(world, "ID");
  return id ? *id : 0;
}

}  // namespace fd

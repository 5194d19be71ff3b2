#pragma once
// Reflection of component classes: each class declares its fields and operations once, in a static
// `describe(TypeBuilder<T>&)`, and that single declaration serves scene-file loading, the console's
// get/set, validation, cloning of templates and calls of operations by name (buttons, delayed calls).
//
//   struct Enables { std::vector<ObjectRef> Enable;
//                    static void describe(RecordBuilder<Enables>& r) { r.field("Enable", &Enables::Enable); } };
//   class Door : public Component {
//    public:
//     float Speed = 1; std::vector<Enables> Steps; Ref<Label> Text;
//     void Open(); void Shut(int how);
//     static void describe(TypeBuilder<Door>& t) {
//       t.field("Speed", &Door::Speed).field("Steps", &Door::Steps).field("Text", &Door::Text);
//       t.op("Open", &Door::Open).op("Shut", &Door::Shut);
//     }
//   };
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/routine.h"

namespace fd {

class Component;
struct RecordInfo;

enum class ValueKind : uint8_t { Bool, Int, Float, String, Vec3, Color, Object, Component, Asset, List, Record };

// How a value of one C++ type is stored and walked. Primitive kinds have a fixed storage type:
// Bool bool, Int int32_t, Float float, String std::string, Vec3 Vec3, Color Color, Object ObjectRef,
// Component Ref<T>, Asset Asset<K>.
struct ValueType {
  ValueKind kind{};
  std::string name;  // readable: "int", "Label", "list of Enables", "Material"
  // Component references: which components the field accepts.
  std::type_index component_type = typeid(void);
  bool (*accepts)(const Component&) = nullptr;
  AssetKind asset{};
  // Lists (std::vector of any value type).
  const ValueType* element = nullptr;
  size_t (*list_size)(const void*) = nullptr;
  void (*list_resize)(void*, size_t) = nullptr;
  void* (*list_at)(void*, size_t) = nullptr;
  // Plain records.
  const RecordInfo* record = nullptr;
};

// One declared field. `access` maps the owner (a Component* for component fields, the record itself for
// record fields) to the field's storage; class-wide fields ignore the owner.
struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  std::function<void*(void*)> access;
  bool class_wide = false;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* find(std::string_view field) const;
};

enum class ArgKind : uint8_t { None, Int, Float, Bool, String };
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;
const char* arg_kind_name(ArgKind kind);

struct OpInfo {
  std::string name;
  // The argument of an operation that takes at most one (buttons and delayed calls pass one at most);
  // None for an operation of several arguments, which has no `call` and is reached through `call_args`.
  ArgKind arg = ArgKind::None;
  // Every argument, in order.
  std::vector<ArgKind> args;
  // The argument has already been checked against `arg`.
  std::function<void(Component&, const OpArg&)> call;
  // The arguments have already been checked against `args`, one value each.
  std::function<void(Component&, const std::vector<OpArg>&)> call_args;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Which steps the class overrides; the frame loop only visits components that have work in a step.
  bool has_update = false, has_late_update = false, has_fixed_update = false;
  // Whether the class listens to physics events; the world skips objects where nothing listens.
  bool has_trigger_hooks = false, has_collision_hook = false;
  // Of those, whether it overrides on_trigger_stay: stay events come every step for every overlapping
  // pair, and most listeners only want the enters and exits.
  bool has_trigger_stay = false;

  const FieldInfo* find_field(std::string_view field) const;
  const OpInfo* find_op(std::string_view op) const;
};

// ---- value types of C++ types -------------------------------------------------------------------

template <class T>
struct ValueTraits;  // specialised below for every storable type

template <class T>
const ValueType& value_type_of() {
  static const ValueType type = ValueTraits<T>::make();
  return type;
}

const ValueType& primitive_value_type(ValueKind kind);
const ValueType& asset_value_type(AssetKind kind);

template <> struct ValueTraits<bool> { static ValueType make() { return primitive_value_type(ValueKind::Bool); } };
template <> struct ValueTraits<int32_t> { static ValueType make() { return primitive_value_type(ValueKind::Int); } };
template <> struct ValueTraits<float> { static ValueType make() { return primitive_value_type(ValueKind::Float); } };
template <> struct ValueTraits<std::string> { static ValueType make() { return primitive_value_type(ValueKind::String); } };
template <> struct ValueTraits<Vec3> { static ValueType make() { return primitive_value_type(ValueKind::Vec3); } };
template <> struct ValueTraits<Color> { static ValueType make() { return primitive_value_type(ValueKind::Color); } };
template <> struct ValueTraits<ObjectRef> { static ValueType make() { return primitive_value_type(ValueKind::Object); } };
template <AssetKind K> struct ValueTraits<Asset<K>> { static ValueType make() { return asset_value_type(K); } };

std::string readable_type_name(const std::type_info& type);

template <class T>
struct ValueTraits<Ref<T>> {
  static ValueType make() {
    ValueType t;
    t.kind = ValueKind::Component;
    t.component_type = typeid(T);
    t.name = readable_type_name(typeid(T));
    t.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return t;
  }
};

template <class E>
struct ValueTraits<std::vector<E>> {
  static ValueType make() {
    ValueType t;
    t.kind = ValueKind::List;
    t.element = &value_type_of<E>();
    t.name = "list of " + t.element->name;
    t.list_size = [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); };
    t.list_resize = [](void* v, size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
    t.list_at = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
    return t;
  }
};

template <class R>
class RecordBuilder;

// Any struct with a static describe(RecordBuilder<R>&) is a plain record.
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::describe(b); };

// make() is defined in the class: clang 14 refuses an out-of-line member of a constrained partial
// specialisation. RecordBuilder<R> is complete by the time make() is instantiated.
template <DescribedRecord R>
struct ValueTraits<R> {
  static ValueType make() {
    static RecordInfo info;  // lives as long as the program: value types point at it
    info.name = readable_type_name(typeid(R));
    RecordBuilder<R> builder(info);
    R::describe(builder);
    ValueType t;
    t.kind = ValueKind::Record;
    t.name = info.name;
    t.record = &info;
    return t;
  }
};

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class V>
  RecordBuilder& field(std::string name, V R::*member) {
    info_.fields.push_back({std::move(name), &value_type_of<V>(),
                            [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); }, false});
    return *this;
  }

 private:
  RecordInfo& info_;
};


// ---- component classes --------------------------------------------------------------------------

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& field(std::string name, V T::*member) {
    info_.fields.push_back({std::move(name), &value_type_of<V>(),
                            [member](void* owner) -> void* {
                              return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
                            },
                            false});
    return *this;
  }

  // A class-wide value (a static member), reached as Type::name in the console.
  template <class V>
  TypeBuilder& class_field(std::string name, V* storage) {
    info_.fields.push_back({std::move(name), &value_type_of<V>(), [storage](void*) -> void* { return storage; }, true});
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return add_op(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (self(c).*fn)(); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return add_op(std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) { (self(c).*fn)(std::get<int>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return add_op(std::move(name), ArgKind::Float,
                  [fn](Component& c, const OpArg& a) { (self(c).*fn)(std::get<float>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    return add_op(std::move(name), ArgKind::Bool, [fn](Component& c, const OpArg& a) { (self(c).*fn)(std::get<bool>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add_op(std::move(name), ArgKind::String,
                  [fn](Component& c, const OpArg& a) { (self(c).*fn)(std::get<std::string>(a)); });
  }
  // An operation that is a timed sequence: calling it starts the sequence on the component.
  TypeBuilder& op(std::string name, Routine (T::*fn)());
  // An operation of several arguments (or one whose C++ signature differs from the forms above): `fn`
  // gets one value per entry of `args`, each already of that kind. Reached by the console and by code;
  // a button passes one argument at most, so it cannot be bound to one of two or more.
  TypeBuilder& op(std::string name, std::vector<ArgKind> args,
                  std::function<void(T&, const std::vector<OpArg>&)> fn) {
    assert(!info_.find_op(name) && "operation declared twice");
    OpInfo info;
    info.name = std::move(name);
    if (args.empty()) {
      info.call = [fn](Component& c, const OpArg&) { fn(self(c), std::vector<OpArg>{}); };
    } else if (args.size() == 1) {
      info.arg = args[0];
      info.call = [fn](Component& c, const OpArg& a) { fn(self(c), std::vector<OpArg>{a}); };
    }
    info.args = std::move(args);
    info.call_args = [fn](Component& c, const std::vector<OpArg>& a) { fn(self(c), a); };
    info_.ops.push_back(std::move(info));
    return *this;
  }

 private:
  static T& self(Component& c) { return static_cast<T&>(c); }
  TypeBuilder& add_op(std::string name, ArgKind arg, std::function<void(Component&, const OpArg&)> call) {
    assert(!info_.find_op(name) && "operation declared twice");
    OpInfo info;
    info.name = std::move(name);
    info.arg = arg;
    if (arg != ArgKind::None) info.args = {arg};
    info.call_args = [call](Component& c, const std::vector<OpArg>& a) { call(c, a.empty() ? OpArg{} : a[0]); };
    info.call = std::move(call);
    info_.ops.push_back(std::move(info));
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
concept DescribedComponent = requires(TypeBuilder<T>& b) { T::describe(b); };

// Every component class the game can create by name. Registration is explicit (no static
// initialisers, which static libraries silently drop): the app registers the engine's and the game's
// classes at start-up.
class TypeRegistry {
 public:
  template <class T>
  TypeInfo& add(std::string name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo& of() const {
    const TypeInfo* t = find(std::type_index(typeid(T)));
    assert(t && "component class used before it was registered");
    return *t;
  }
  // In registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace fd

namespace fd {

template <class T>
TypeBuilder<T>& TypeBuilder<T>::op(std::string name, Routine (T::*fn)()) {
  return add_op(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { c.start_routine((self(c).*fn)()); });
}

template <class T>
TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = typeid(T);
  info->create = [] { return std::unique_ptr<Component>(new T()); };
  // A class that does not override a step has the base class's member type there.
  info->has_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  info->has_late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
  info->has_fixed_update = !std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
  using TriggerHook = void (Component::*)(SceneObject&);
  info->has_trigger_hooks = !std::is_same_v<decltype(&T::on_trigger_enter), TriggerHook> ||
                            !std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook> ||
                            !std::is_same_v<decltype(&T::on_trigger_exit), TriggerHook>;
  info->has_trigger_stay = !std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook>;
  info->has_collision_hook =
      !std::is_same_v<decltype(&T::on_collision_begin), void (Component::*)(const Collision&)>;
  if constexpr (DescribedComponent<T>) {
    TypeBuilder<T> builder(*info);
    T::describe(builder);
  }
  return insert(std::move(info));
}

}  // namespace fd

/*
 * Holds the non-template half of the reflection: shared value types, readable names, lookups by
 * name and the registry's storage. The builders in the header fill a TypeInfo, which insert() then
 * owns and indexes by name and by C++ type. Lookups return null when nothing matches, and the
 * pointers they give refer to storage owned by the registry or the record.
 */
#include "engine/scene/type_info.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fd {

const char* asset_kind_name(AssetKind kind) {
  switch (kind) {
    case AssetKind::Material: return "material";
    case AssetKind::Picture: return "picture";
    case AssetKind::Sound: return "sound";
    case AssetKind::AnimClip: return "clip";
    case AssetKind::AnimController: return "controller";
    case AssetKind::Font: return "font";
    case AssetKind::Mesh: return "mesh";
  }
  return "asset";
}

const char* arg_kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
  }
  return "?";
}

// Covers only kinds with one fixed storage type. Component, Asset, List and Record need details of
// their own and are built elsewhere.
const ValueType& primitive_value_type(ValueKind kind) {
  static const ValueType types[] = {
      {ValueKind::Bool, "bool"},     {ValueKind::Int, "int"},     {ValueKind::Float, "float"},
      {ValueKind::String, "string"}, {ValueKind::Vec3, "vector"}, {ValueKind::Color, "colour"},
      {ValueKind::Object, "object"},
  };
  for (const ValueType& t : types) {
    if (t.kind == kind) return t;
  }
  assert(false && "not a primitive kind");
  return types[0];
}

const ValueType& asset_value_type(AssetKind kind) {
  auto make = [](AssetKind k) {
    ValueType t;
    t.kind = ValueKind::Asset;
    t.asset = k;
    t.name = asset_kind_name(k);
    return t;
  };
  // Indexed by the enum's number below, so the entries must stand in the order of the AssetKind
  // values.
  static const ValueType types[] = {make(AssetKind::Material), make(AssetKind::Picture), make(AssetKind::Sound),
                                    make(AssetKind::AnimClip),  make(AssetKind::AnimController),
                                    make(AssetKind::Font),      make(AssetKind::Mesh)};
  return types[int(kind)];
}

std::string readable_type_name(const std::type_info& type) {
  int status = 0;
  // The returned buffer comes from malloc, hence the free() below, which also accepts null. If
  // demangling fails, the raw name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // "fd::Label" reads as "Label": our classes are unique by their last name.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

const FieldInfo* RecordInfo::find(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

// Also serves TypeBuilder::add_op(), which asserts that a name is not declared twice.
const OpInfo* TypeInfo::find_op(std::string_view op) const {
  for (const OpInfo& o : ops) {
    if (o.name == op) return &o;
  }
  return nullptr;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  assert(!by_name_.count(info->name) && "component class registered twice");
  // The maps keep raw pointers. They survive growth of types_ because the vector moves only the
  // unique_ptrs, not the TypeInfo objects.
  TypeInfo* raw = info.get();
  by_name_[raw->name] = raw;
  by_type_[raw->type] = raw;
  types_.push_back(std::move(info));
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

// Matches the exact class only; a derived class is not found through its registered base.
const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

}  // namespace fd

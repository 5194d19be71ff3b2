#include "engine/data/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/json_pointer.h"

namespace fd {
namespace {

using json = nlohmann::json;

// The place being read, as a chain up the call stack. Spelt out only when an error needs it, so that
// reading a long list costs no string work per element.
struct Place {
  const std::string* root = nullptr;
  const Place* up = nullptr;
  std::string_view key;
  size_t index = 0;
  bool is_index = false;

  Place field(std::string_view k) const { return {nullptr, this, k, 0, false}; }
  Place element(size_t i) const { return {nullptr, this, {}, i, true}; }
  std::string str() const {
    if (!up) return *root;
    std::string s = up->str();
    if (is_index) append_pointer_index(s, index);
    else append_pointer_key(s, key);
    return s;
  }
};

Status fail(const Place& at, const std::string& reason) { return Status::error(at.str() + ": " + reason); }

// What was written instead, for messages: numbers by value, anything else by its kind.
std::string found(const json& j) {
  if (j.is_number()) return "number " + j.dump();
  return j.type_name();
}

Status expected(const Place& at, const char* what, const ValueType& type, const json& j) {
  return fail(at, std::string("expected ") + what + " for " + type.name + ", found " + found(j));
}

Status read_int(const ValueType& type, int32_t& out, const json& j, const Place& at) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > uint64_t(hi)) return fail(at, j.dump() + " is out of range for int");
    out = int32_t(u);
  } else if (j.is_number_integer()) {
    int64_t i = j.get<int64_t>();
    if (i < lo || i > hi) return fail(at, j.dump() + " is out of range for int");
    out = int32_t(i);
  } else if (j.is_number_float()) {
    // JSON has one kind of number; 3.0 is a whole number, 2.5 is not.
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return expected(at, "a whole number", type, j);
    if (d < double(lo) || d > double(hi)) return fail(at, j.dump() + " is out of range for int");
    out = int32_t(d);
  } else {
    return expected(at, "a whole number", type, j);
  }
  return Status::ok();
}

Status read_float(const ValueType& type, float& out, const json& j, const Place& at) {
  if (!j.is_number()) return expected(at, "a number", type, j);
  double d = j.get<double>();
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) return fail(at, j.dump() + " is out of range for float");
  out = float(d);
  return Status::ok();
}

// Fixed-size arrays of numbers: vectors and colours.
Status read_floats(const ValueType& type, float* out, size_t min, size_t max, const char* form, const json& j,
                   const Place& at) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    if (j.is_array()) {
      return fail(at, std::string("expected ") + form + " for " + type.name + ", found an array of " +
                          std::to_string(j.size()));
    }
    return expected(at, form, type, j);
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (Status st = read_float(primitive_value_type(ValueKind::Float), out[i], j[i], at.element(i)); !st) return st;
  }
  return Status::ok();
}

Status read_ref(bool ok, const std::string& error, const Place& at) {
  return ok ? Status::ok() : fail(at, error);
}

Status read(const ValueType& type, void* value, const json& j, const RefReader& refs, const Place& at);

Status read_list(const ValueType& type, void* value, const json& j, const RefReader& refs, const Place& at) {
  if (!j.is_array()) return expected(at, "an array", type, j);
  type.list_resize(value, j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (Status st = read(*type.element, type.list_at(value, i), j[i], refs, at.element(i)); !st) return st;
  }
  return Status::ok();
}

Status read_record(const ValueType& type, void* value, const json& j, const RefReader& refs, const Place& at) {
  if (!j.is_object()) return expected(at, "an object", type, j);
  for (const auto& [key, item] : j.items()) {
    const FieldInfo* f = type.record->find(key);
    if (!f) return fail(at.field(key), "unknown field '" + key + "' in " + type.name);
    if (Status st = read(*f->type, f->access(value), item, refs, at.field(key)); !st) return st;
  }
  return Status::ok();
}

Status read(const ValueType& type, void* value, const json& j, const RefReader& refs, const Place& at) {
  switch (type.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) return expected(at, "true or false", type, j);
      *static_cast<bool*>(value) = j.get<bool>();
      return Status::ok();
    case ValueKind::Int: return read_int(type, *static_cast<int32_t*>(value), j, at);
    case ValueKind::Float: return read_float(type, *static_cast<float*>(value), j, at);
    case ValueKind::String:
      if (!j.is_string()) return expected(at, "a string", type, j);
      *static_cast<std::string*>(value) = j.get_ref<const std::string&>();
      return Status::ok();
    case ValueKind::Vec3: {
      float f[3];
      if (Status st = read_floats(type, f, 3, 3, "[x, y, z]", j, at); !st) return st;
      *static_cast<Vec3*>(value) = {f[0], f[1], f[2]};
      return Status::ok();
    }
    case ValueKind::Color: {
      float f[4] = {1, 1, 1, 1};
      if (Status st = read_floats(type, f, 3, 4, "[r, g, b] or [r, g, b, a]", j, at); !st) return st;
      *static_cast<Color*>(value) = {f[0], f[1], f[2], f[3]};
      return Status::ok();
    }
    case ValueKind::Object: {
      if (!refs.object) return fail(at, "object references cannot be set here");
      std::string error;
      ObjectId id;
      bool ok = refs.object(j, id, error);
      if (ok) static_cast<ObjectRef*>(value)->id = id;
      return read_ref(ok, error, at);
    }
    case ValueKind::Component: {
      if (!refs.component) return fail(at, "component references cannot be set here");
      std::string error;
      ComponentId id;
      bool ok = refs.component(j, type, id, error);
      // Every Ref<T> is laid out as its ComponentId alone.
      if (ok) *static_cast<ComponentId*>(value) = id;
      return read_ref(ok, error, at);
    }
    case ValueKind::Asset: {
      if (!j.is_string() && !j.is_null()) return expected(at, "a name", type, j);
      std::string name = j.is_null() ? std::string() : j.get<std::string>();
      std::string error;
      if (!name.empty() && refs.asset && !refs.asset(type.asset, name, error)) return fail(at, error);
      // Every Asset<K> has the same layout; a new name needs resolving again by its owner.
      auto* asset = static_cast<Asset<AssetKind::Material>*>(value);
      asset->name = std::move(name);
      asset->slot = -1;
      return Status::ok();
    }
    case ValueKind::List: return read_list(type, value, j, refs, at);
    case ValueKind::Record: return read_record(type, value, j, refs, at);
  }
  return fail(at, "value of unknown kind");
}

// The shortest decimal that reads back as the same float: 0.1f prints as 0.1, not 0.10000000149.
json float_json(float f) {
  if (!std::isfinite(f)) return nullptr;  // JSON has no infinities or NaN
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

}  // namespace

Status value_from_json(const ValueType& type, void* value, const nlohmann::json& json, const RefReader& refs,
                       const std::string& where) {
  Place root{&where};
  return read(type, value, json, refs, root);
}

nlohmann::json value_to_json(const ValueType& type, const void* value, const RefWriter& refs) {
  switch (type.kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(value);
    case ValueKind::Int: return *static_cast<const int32_t*>(value);
    case ValueKind::Float: return float_json(*static_cast<const float*>(value));
    case ValueKind::String: return *static_cast<const std::string*>(value);
    case ValueKind::Vec3: {
      const Vec3& v = *static_cast<const Vec3*>(value);
      return json::array({float_json(v.x), float_json(v.y), float_json(v.z)});
    }
    case ValueKind::Color: {
      const Color& c = *static_cast<const Color*>(value);
      return json::array({float_json(c.r), float_json(c.g), float_json(c.b), float_json(c.a)});
    }
    case ValueKind::Object: {
      ObjectId id = static_cast<const ObjectRef*>(value)->id;
      return refs.object ? refs.object(id) : json(nullptr);
    }
    case ValueKind::Component: {
      ComponentId id = *static_cast<const ComponentId*>(value);
      return refs.component ? refs.component(id) : json(nullptr);
    }
    case ValueKind::Asset: {
      const auto& asset = *static_cast<const Asset<AssetKind::Material>*>(value);
      return asset.is_none() ? json(nullptr) : json(asset.name);
    }
    case ValueKind::List: {
      json out = json::array();
      void* list = const_cast<void*>(value);  // list_at is not const; the list is only read
      size_t n = type.list_size(value);
      for (size_t i = 0; i < n; ++i) out.push_back(value_to_json(*type.element, type.list_at(list, i), refs));
      return out;
    }
    case ValueKind::Record: {
      json out = json::object();
      for (const FieldInfo& f : type.record->fields) {
        out[f.name] = value_to_json(*f.type, f.access(const_cast<void*>(value)), refs);
      }
      return out;
    }
  }
  return nullptr;
}

}  // namespace fd

/*
 * Converts between JSON and typed values in memory, guided by a ValueType that says what the
 * untyped pointer holds. Both public readers wrap their input and enter read(), which switches on
 * the kind and calls itself again for list elements and record fields; a Place travels along so
 * that an error can name the exact spot. The templates work on either JSON source, with small
 * overloads where the two differ. Reading stops at the first error, and parts of a list or record
 * read before it stay written. value_to_json() is the way back and follows the same kinds.
 */
#include "engine/data/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/json_doc.h"
#include "engine/data/json_pointer.h"

namespace fd {
namespace {

using json = nlohmann::json;

// The place being read, as a chain up the call stack. Spelt out only when an error needs it, so that
// reading a long list costs no string work per element.
struct Place {
  // Set on the first link only, the one whose up is null; str() starts from it.
  const std::string* root = nullptr;
  const Place* up = nullptr;
  // A view, like the pointers above: a Place must not outlive the call that made it or the key it
  // was made from.
  std::string_view key;
  size_t index = 0;
  bool is_index = false;

  // The new link points at this one, so the parent has to stay alive on the stack while the child
  // is in use.
  Place field(std::string_view k) const { return {nullptr, this, k, 0, false}; }
  Place element(size_t i) const { return {nullptr, this, {}, i, true}; }
  std::string str() const {
    // Recurses to the root first and appends on the way back: root '/fields', then key 'points',
    // then index 2 gives '/fields/points/2'.
    if (!up) return *root;
    std::string s = up->str();
    if (is_index) append_pointer_index(s, index);
    else append_pointer_key(s, key);
    return s;
  }
};

Status fail(const Place& at, const std::string& reason) { return Status::error(at.str() + ": " + reason); }

// The library's JSON seen through the same few questions that JsonValue answers, so that one
// reading serves both the console (library JSON) and the scene loader (its own documents).
struct LibraryJson {
  // Refers to the caller's JSON without copying it. The as_ functions throw on a value of another
  // type, so the matching is_ question has to be asked first.
  const json& j;
  bool is_null() const { return j.is_null(); }
  bool is_bool() const { return j.is_boolean(); }
  bool is_number() const { return j.is_number(); }
  // Also true for unsigned numbers, which is why read_int() asks is_unsigned() before this.
  bool is_integer() const { return j.is_number_integer(); }
  bool is_unsigned() const { return j.is_number_unsigned(); }
  bool is_string() const { return j.is_string(); }
  bool is_array() const { return j.is_array(); }
  bool is_object() const { return j.is_object(); }
  const char* type_name() const { return j.type_name(); }
  bool as_bool() const { return j.get<bool>(); }
  int64_t as_int() const { return j.get<int64_t>(); }
  uint64_t as_unsigned() const { return j.get<uint64_t>(); }
  double as_double() const { return j.get<double>(); }
  std::string_view as_string() const { return j.get_ref<const std::string&>(); }
  std::string number_text() const { return j.dump(); }
  size_t size() const { return j.size(); }
  LibraryJson operator[](size_t i) const { return {j[i]}; }
};

// The library keeps an object's members sorted by key by default, so here fields are read in that
// order; the overload below goes by index. Both stop at the first member that fails.
template <class Fn>
Status each_member(const LibraryJson& v, Fn&& fn) {
  for (const auto& [key, item] : v.j.items()) {
    if (Status st = fn(std::string_view(key), LibraryJson{item}); !st) return st;
  }
  return Status::ok();
}
template <class Fn>
Status each_member(const JsonValue& v, Fn&& fn) {
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    if (Status st = fn(v.key(i), v.value(i)); !st) return st;
  }
  return Status::ok();
}

// The two kinds of reader take different JSON types. These overloads hide that, so read_ref() can
// be written once.
bool read_object_ref(const RefReader& r, const LibraryJson& v, ObjectId& out, std::string& e) { return r.object(v.j, out, e); }
bool read_object_ref(const DocRefReader& r, const JsonValue& v, ObjectId& out, std::string& e) { return r.object(v, out, e); }
bool read_component_ref(const RefReader& r, const LibraryJson& v, const ValueType& t, ComponentId& out, std::string& e) {
  return r.component(v.j, t, out, e);
}
bool read_component_ref(const DocRefReader& r, const JsonValue& v, const ValueType& t, ComponentId& out, std::string& e) {
  return r.component(v, t, out, e);
}

// What was written instead, for messages: numbers by value, anything else by its kind.
template <class J>
std::string found(const J& j) {
  // Gives 'number 2.5' for 2.5, but just the name of the kind for a string or an array, whose
  // content could be long.
  if (j.is_number()) return "number " + j.number_text();
  return j.type_name();
}

template <class J>
Status expected(const Place& at, const char* what, const ValueType& type, const J& j) {
  return fail(at, std::string("expected ") + what + " for " + type.name + ", found " + found(j));
}

template <class J>
Status read_int(const ValueType& type, int32_t& out, const J& j, const Place& at) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Unsigned values are compared as unsigned: taken as int64_t, one above its maximum could turn
  // negative and pass the range test. 3000000000 is refused here, before the cast.
  if (j.is_unsigned()) {
    uint64_t u = j.as_unsigned();
    if (u > uint64_t(hi)) return fail(at, j.number_text() + " is out of range for int");
    out = int32_t(u);
  } else if (j.is_integer()) {
    int64_t i = j.as_int();
    if (i < lo || i > hi) return fail(at, j.number_text() + " is out of range for int");
    out = int32_t(i);
  } else if (j.is_number()) {
    // JSON has one kind of number; 3.0 is a whole number, 2.5 is not.
    double d = j.as_double();
    // Infinity equals its own floor, so it needs the separate isfinite() test.
    if (!std::isfinite(d) || d != std::floor(d)) return expected(at, "a whole number", type, j);
    // Both int32_t limits are exact as doubles, so the comparison is exact too, and the cast below
    // stays within range.
    if (d < double(lo) || d > double(hi)) return fail(at, j.number_text() + " is out of range for int");
    out = int32_t(d);
  } else {
    return expected(at, "a whole number", type, j);
  }
  return Status::ok();
}

template <class J>
Status read_float(const ValueType& type, float& out, const J& j, const Place& at) {
  if (!j.is_number()) return expected(at, "a number", type, j);
  double d = j.as_double();
  // Tested as a double, before narrowing: converting a value beyond the float range, such as 1e39,
  // is undefined behaviour.
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
    return fail(at, j.number_text() + " is out of range for float");
  }
  out = float(d);
  return Status::ok();
}

// Fixed-size arrays of numbers: vectors and colours.
template <class J>
Status read_floats(const ValueType& type, float* out, size_t min, size_t max, const char* form, const J& j,
                   const Place& at) {
  // out must have room for max floats; this test keeps the loop below inside it. Entries past the
  // array's size are left as the caller set them.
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

// Declared ahead because lists and records call back into read() for what they hold.
template <class J, class Refs>
Status read(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at);

template <class J, class Refs>
Status read_list(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at) {
  if (!j.is_array()) return expected(at, "an array", type, j);
  // Resized before any element is read, so list_at() has a place for each index. An empty array
  // leaves an empty list.
  type.list_resize(value, j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (Status st = read(*type.element, type.list_at(value, i), j[i], refs, at.element(i)); !st) return st;
  }
  return Status::ok();
}

template <class J, class Refs>
Status read_record(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at) {
  if (!j.is_object()) return expected(at, "an object", type, j);
  // Keys that are not written leave their fields alone, so a partial object changes only what it
  // names.
  return each_member(j, [&](std::string_view key, const J& item) {
    const FieldInfo* f = type.record->find(key);
    if (!f) return fail(at.field(key), "unknown field '" + std::string(key) + "' in " + type.name);
    return read(*f->type, f->access(value), item, refs, at.field(key));
  });
}

template <class J, class Refs>
Status read_ref(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at) {
  std::string error;
  if (type.kind == ValueKind::Object) {
    // A reader may leave this function unset; calling an empty std::function would throw, so it
    // becomes an ordinary error with its place.
    if (!refs.object) return fail(at, "object references cannot be set here");
    ObjectId id;
    if (!read_object_ref(refs, j, id, error)) return fail(at, error);
    // Stored only after the lookup succeeded: a bad reference leaves the old one in the field.
    static_cast<ObjectRef*>(value)->id = id;
  } else {
    if (!refs.component) return fail(at, "component references cannot be set here");
    ComponentId id;
    if (!read_component_ref(refs, j, type, id, error)) return fail(at, error);
    *static_cast<ComponentId*>(value) = id;  // every Ref<T> is laid out as its ComponentId alone
  }
  return Status::ok();
}

template <class J, class Refs>
Status read_asset(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at) {
  if (!j.is_string() && !j.is_null()) return expected(at, "a name", type, j);
  // null and an empty string both come out as an empty name, which skips the check below.
  std::string name = j.is_null() ? std::string() : std::string(j.as_string());
  std::string error;
  // The check is optional: with no asset function set, a name is taken as written.
  if (!name.empty() && refs.asset && !refs.asset(type.asset, name, error)) return fail(at, error);
  // Every Asset<K> has the same layout; a new name needs resolving again by its owner.
  auto* asset = static_cast<Asset<AssetKind::Material>*>(value);
  asset->name = std::move(name);
  asset->slot = -1;
  return Status::ok();
}

// value must point at an object of the C++ type that belongs to type.kind; the casts below cannot
// check it.
template <class J, class Refs>
Status read(const ValueType& type, void* value, const J& j, const Refs& refs, const Place& at) {
  switch (type.kind) {
    case ValueKind::Bool:
      if (!j.is_bool()) return expected(at, "true or false", type, j);
      *static_cast<bool*>(value) = j.as_bool();
      return Status::ok();
    case ValueKind::Int: return read_int(type, *static_cast<int32_t*>(value), j, at);
    case ValueKind::Float: return read_float(type, *static_cast<float*>(value), j, at);
    case ValueKind::String:
      if (!j.is_string()) return expected(at, "a string", type, j);
      *static_cast<std::string*>(value) = j.as_string();
      return Status::ok();
    case ValueKind::Vec3: {
      // Read into a local first, so an error in the third number does not leave a half-changed
      // vector behind.
      float f[3];
      if (Status st = read_floats(type, f, 3, 3, "[x, y, z]", j, at); !st) return st;
      *static_cast<Vec3*>(value) = {f[0], f[1], f[2]};
      return Status::ok();
    }
    case ValueKind::Color: {
      // Alpha starts at 1 because three numbers are enough: [0.2, 0.4, 0.6] becomes an opaque
      // colour.
      float f[4] = {1, 1, 1, 1};
      if (Status st = read_floats(type, f, 3, 4, "[r, g, b] or [r, g, b, a]", j, at); !st) return st;
      *static_cast<Color*>(value) = {f[0], f[1], f[2], f[3]};
      return Status::ok();
    }
    case ValueKind::Object:
    case ValueKind::Component: return read_ref(type, value, j, refs, at);
    case ValueKind::Asset: return read_asset(type, value, j, refs, at);
    case ValueKind::List: return read_list(type, value, j, refs, at);
    case ValueKind::Record: return read_record(type, value, j, refs, at);
  }
  // Reached only when kind holds a value without a case above.
  return fail(at, "value of unknown kind");
}

// The shortest decimal that reads back as the same float: 0.1f prints as 0.1, not 0.10000000149.
json float_json(float f) {
  if (!std::isfinite(f)) return nullptr;  // JSON has no infinities or NaN
  char buf[32];
  // Without a precision, to_chars writes the shortest text that restores the float, at most some
  // 15 characters, so 32 are plenty. Reading that text as a double gives the library a number it
  // prints equally short.
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

}  // namespace

Status value_from_json(const ValueType& type, void* value, const nlohmann::json& json, const RefReader& refs,
                       const std::string& where) {
  // Keeps the address of where, which the caller's string outlives, as root is gone when this
  // returns.
  Place root{&where};
  return read(type, value, LibraryJson{json}, refs, root);
}

Status value_from_doc(const ValueType& type, void* value, const JsonValue& json, const DocRefReader& refs,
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
      // Without a writer function the reference is written as null rather than reported, since
      // this function has no way to return an error.
      return refs.object ? refs.object(id) : json(nullptr);
    }
    case ValueKind::Component: {
      ComponentId id = *static_cast<const ComponentId*>(value);
      return refs.component ? refs.component(id) : json(nullptr);
    }
    case ValueKind::Asset: {
      const auto& asset = *static_cast<const Asset<AssetKind::Material>*>(value);
      // An unset asset is written as null, which read_asset() turns back into an empty name.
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
      // Writes the record's fields whatever they hold, defaults included, under the names
      // read_record() looks up.
      for (const FieldInfo& f : type.record->fields) {
        out[f.name] = value_to_json(*f.type, f.access(const_cast<void*>(value)), refs);
      }
      return out;
    }
  }
  return nullptr;
}

}  // namespace fd

#pragma once
// A parsed JSON document held in one array of nodes: what scene files are read into. A general JSON
// tree allocates every value, key and container on its own, and building and freeing that for a
// scene of ten thousand objects costs more than all the rest of loading it; here a document is two
// allocations that grow, and freeing it is immediate.
//
// Comments (// to the end of the line, /* ... */) are allowed. A key written twice in one object is
// an error: a second "position" is a mistake that a general parser would keep quietly, dropping one.
// Strings are taken as UTF-8 without further checking.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

class JsonDoc;

// A value inside a document (or "nothing" when a lookup found no member). Cheap to copy; valid as
// long as its document lives.
class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };

  JsonValue() = default;
  // False for the result of find() on a missing key; such a value otherwise reads as null.
  bool exists() const { return doc_ != nullptr; }

  Type type() const;
  bool is_null() const { return type() == Type::Null; }
  bool is_bool() const { return type() == Type::Bool; }
  bool is_number() const { return type() == Type::Int || type() == Type::Unsigned || type() == Type::Float; }
  bool is_integer() const { return type() == Type::Int || type() == Type::Unsigned; }  // written without . or e
  bool is_unsigned() const { return type() == Type::Unsigned; }  // only integers above INT64_MAX
  bool is_string() const { return type() == Type::String; }
  bool is_array() const { return type() == Type::Array; }
  bool is_object() const { return type() == Type::Object; }
  // "null", "boolean", "number", "string", "array", "object": for messages.
  const char* type_name() const;

  bool as_bool() const;
  int64_t as_int() const;
  uint64_t as_unsigned() const;
  double as_double() const;  // of any number
  std::string_view as_string() const;
  // A number as JSON would print it ("2.5", "1e+300"), for messages.
  std::string number_text() const;

  // Arrays: elements; objects: members in the order written.
  size_t size() const;
  JsonValue operator[](size_t index) const;  // array element
  std::string_view key(size_t index) const;  // object member's key
  JsonValue value(size_t index) const;       // object member's value
  JsonValue find(std::string_view key) const;  // member by key; !exists() when there is none
  bool contains(std::string_view key) const { return find(key).exists(); }

 private:
  friend class JsonDoc;
  JsonValue(const JsonDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
  const struct JsonNode& node() const;  // inline below
  const JsonDoc* doc_ = nullptr;
  uint32_t index_ = 0;
};

struct JsonNode {
  JsonValue::Type type = JsonValue::Type::Null;
  bool boolean = false;
  // Containers: their children are nodes [first, first + count) (objects: key and value in turn,
  // so 2 * members nodes). Strings: [first, first + count) of the document's character pool.
  uint32_t first = 0, count = 0;
  union {
    int64_t i;
    uint64_t u;
    double d = 0;
  };
};

class JsonDoc {
 public:
  // On failure returns false, and `error` reads "parse error at line L, column C: <reason>".
  bool parse(std::string_view text, std::string& error);
  JsonValue root() const { return nodes_.empty() ? JsonValue() : JsonValue(this, uint32_t(nodes_.size() - 1)); }

 private:
  friend class JsonValue;
  friend class JsonParser;
  std::vector<JsonNode> nodes_;
  std::string chars_;
};

inline constexpr JsonNode kNullJsonNode{};

inline const JsonNode& JsonValue::node() const { return doc_ ? doc_->nodes_[index_] : kNullJsonNode; }
inline JsonValue::Type JsonValue::type() const { return node().type; }

}  // namespace fd

#pragma once
// JSON form of reflected values, shared by the scene loader and the console. It brings in the JSON
// library, so only .cpp files and the data module's internal headers include it; no public header does.
//
// Forms: bool, int, float and string as JSON scalars; vectors as [x, y, z]; colours as [r, g, b] or
// [r, g, b, a]; assets by name (a string, "" or null for none); lists as arrays; records as objects of
// their fields (missing fields keep their defaults); object and component references as the
// resolver reads them (the loader: {"ref": "id"}; the console: a path, a target or null).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/status.h"
#include "engine/scene/type_info.h"

namespace fd {

class World;
class JsonValue;  // engine/data/json_doc.h: the documents scene files are read into

// Turns a reference written in JSON into a handle. On failure returns false and fills `error` with the
// reason (the caller adds the place).
struct RefReader {
  std::function<bool(const nlohmann::json&, ObjectId& out, std::string& error)> object;
  // `type` is the field's value type: its `accepts` tells which components fit.
  std::function<bool(const nlohmann::json&, const ValueType& type, ComponentId& out, std::string& error)> component;
  // Asset names are checked here when set (may be empty: any name is taken).
  std::function<bool(AssetKind, const std::string& name, std::string& error)> asset;
};

// Turns a handle into JSON for printing (the console: the object's path or null).
struct RefWriter {
  std::function<nlohmann::json(ObjectId)> object;
  std::function<nlohmann::json(ComponentId)> component;
};

// Reads `json` into the value at `value`. `where` is the JSON pointer of `json` in its file (or the
// console's field path); errors read "<where>: <reason>". On error the value may be partly written, so
// callers read into scratch storage or reject the whole file.
Status value_from_json(const ValueType& type, void* value, const nlohmann::json& json, const RefReader& refs,
                       const std::string& where);

// The scene loader's form of the same: its documents are JsonValues (json_doc.h), and so are the
// references its reader is given. Reads exactly as value_from_json.
struct DocRefReader {
  std::function<bool(const JsonValue&, ObjectId& out, std::string& error)> object;
  std::function<bool(const JsonValue&, const ValueType& type, ComponentId& out, std::string& error)> component;
  std::function<bool(AssetKind, const std::string& name, std::string& error)> asset;
};
Status value_from_doc(const ValueType& type, void* value, const JsonValue& json, const DocRefReader& refs,
                      const std::string& where);

nlohmann::json value_to_json(const ValueType& type, const void* value, const RefWriter& refs);

}  // namespace fd

#pragma once
// A field path as the console writes it after a target:
//   Type.field[i].sub[j].x   a field of the object's first component of class Type, nested through
//                            records (by field name) and lists (by index from 0)
//   Type::field              a class-wide field; any object will do
//   Type.enabled             the component's enabled flag
//   Object.position.y        the object's own state (see field_access.h)
// Lists also have .length, vectors .x .y .z and colours .r .g .b .a; those are told apart when the path
// is applied, since only then is the value's type known.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace fd {

struct FieldPath {
  struct Step {
    std::string name;  // a field name; empty for an index step
    size_t index = 0;
    bool is_index() const { return name.empty(); }
    bool operator==(const Step&) const = default;
  };
  std::string type;          // the component class, or "Object"
  bool class_wide = false;   // written Type::field
  std::vector<Step> steps;   // at least one; the first is a field name
  std::string text;          // as written, for messages
};

// Errors say what is wrong with the text (no class, an empty name, a bad index).
Status parse_field_path(std::string_view text, FieldPath& out);

}  // namespace fd

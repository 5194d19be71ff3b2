/*
 * Turns the text of a field path into a class name and a flat list of steps, knowing nothing of
 * the types involved. One index runs from left to right over the class name, the separator and
 * then names with their bracketed indexes; the first thing that does not fit ends the parse with
 * an error that quotes the whole text.
 */
#include "engine/console/field_path.h"

#include <charconv>

namespace fd {
namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

Status bad(std::string_view text, const std::string& why) {
  return Status::error("bad field path \"" + std::string(text) + "\": " + why);
}

// Reads "[digits]" at text[i]; leaves i after the closing bracket.
Status read_index(std::string_view text, size_t& i, size_t& index) {
  size_t close = text.find(']', i);
  if (close == std::string_view::npos) return bad(text, "a '[' is not closed");
  std::string_view digits = text.substr(i + 1, close - i - 1);
  // from_chars takes neither a sign nor blanks for an unsigned number and reports overflow;
  // comparing `end` refuses trailing characters. So "[-1]", "[ 1]" and "[1x]" all fail.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    return bad(text, "an index is a whole number from 0, not \"" + std::string(digits) + "\"");
  }
  i = close + 1;
  return Status::ok();
}

}  // namespace

Status parse_field_path(std::string_view text, FieldPath& out) {
  out = FieldPath{};
  out.text = std::string(text);
  size_t i = 0;
  while (i < text.size() && is_name_char(text[i])) ++i;
  out.type = std::string(text.substr(0, i));
  if (out.type.empty()) return bad(text, "it starts with a class name (Type.field or Object.position)");
  if (text.substr(i, 2) == "::") {
    out.class_wide = true;
    i += 2;
  } else if (i < text.size() && text[i] == '.') {
    ++i;
  } else {
    return bad(text, "a '.' or '::' and a field name follow the class name");
  }
  while (true) {
    size_t start = i;
    while (i < text.size() && is_name_char(text[i])) ++i;
    // Catches "Bag.", "Bag..x" and "Bag.[0]", and so ensures that the first step is a name and
    // that an empty name marks only index steps.
    if (i == start) return bad(text, "a field name is missing");
    out.steps.push_back({std::string(text.substr(start, i - start)), 0});
    // Bag.items[2].x becomes the steps items, 2, x; a loop, so that [1][2] works for lists in
    // lists.
    while (i < text.size() && text[i] == '[') {
      FieldPath::Step step;
      if (Status st = read_index(text, i, step.index); !st) return st;
      out.steps.push_back(step);
    }
    if (i == text.size()) return Status::ok();
    if (text[i] != '.') return bad(text, std::string("unexpected '") + text[i] + "'");
    ++i;
  }
}

}  // namespace fd

/*
 * Reads animation files and checks their JSON values one at a time, turning whatever is wrong into
 * a message that names the file and the place in it. A caller reads the text, parses it, and then
 * passes each value with its JSON pointer to the check for the type it expects. A check writes its
 * output only when it succeeds, so a default already there survives a failure.
 */
#include "engine/anim/internal/anim_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/data/json_pointer.h"

namespace fd {

Status AnimFile::read_text(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::error(path + ": cannot open the file: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is no read error: it gives an empty text, which parse then refuses.
  if (in.bad()) return Status::error(path + ": cannot read the file");
  out = std::move(text).str();
  return Status::ok();
}

Status AnimFile::parse(std::string_view text, json& doc) const {
  try {
    doc = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // The library's message already says "syntax error while parsing ... at line L, column C", or
    // "number overflow parsing '1e999'" (out_of_range, not a parse_error).
    return Status::error(file_ + ": " + e.what());
  }
  return Status::ok();
}

Status AnimFile::fail(const std::string& pointer, const std::string& reason) const {
  // A complaint about /states/0/clip reads "file: /states/0/clip: reason"; for the whole document
  // the pointer is empty and is left out.
  return Status::error(pointer.empty() ? file_ + ": " + reason : file_ + ": " + pointer + ": " + reason);
}

// Refuses any key not in the list, so that a misspelt optional key is reported instead of ignored.
// Missing keys are not noticed here.
Status AnimFile::object(const json& j, const std::string& pointer, std::initializer_list<std::string_view> allowed) const {
  if (!j.is_object()) return fail(pointer, "expected an object, found " + found(j));
  for (const auto& item : j.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || a == item.key();
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    return fail(pointer_key(pointer, item.key()), "unknown key '" + item.key() + "' (expected " + list + ")");
  }
  return Status::ok();
}

Status AnimFile::number(const json& j, const std::string& pointer, float& out, float min) const {
  if (!j.is_number()) return fail(pointer, "expected a number, found " + found(j));
  double d = j.get<double>();
  // The bound lies well inside the range of a float, so the conversion below cannot overflow.
  if (!std::isfinite(d) || std::fabs(d) > 1e30) return fail(pointer, "expected a finite number, found " + j.dump());
  if (d < min) return fail(pointer, "expected at least " + json(min).dump() + ", found " + j.dump());
  out = float(d);
  return Status::ok();
}

Status AnimFile::boolean(const json& j, const std::string& pointer, bool& out) const {
  if (!j.is_boolean()) return fail(pointer, "expected true or false, found " + found(j));
  out = j.get<bool>();
  return Status::ok();
}

Status AnimFile::text(const json& j, const std::string& pointer, std::string& out) const {
  // The type is tested first because get_ref throws on a value that is not a string.
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
    return fail(pointer, "expected a name, found " + (j.is_string() ? std::string("an empty string") : found(j)));
  }
  out = j.get<std::string>();
  return Status::ok();
}

Status AnimFile::array(const json& j, const std::string& pointer) const {
  if (!j.is_array()) return fail(pointer, "expected an array, found " + found(j));
  return Status::ok();
}

std::string pointer_key(std::string pointer, std::string_view key) {
  append_pointer_key(pointer, key);
  return pointer;
}

std::string pointer_index(std::string pointer, size_t index) {
  append_pointer_index(pointer, index);
  return pointer;
}

std::string found(const nlohmann::json& j) {
  // Numbers are shown with their value; for other types the name is enough and keeps long arrays
  // out of the message.
  if (j.is_number()) return "number " + j.dump();
  return j.type_name();
}

}  // namespace fd

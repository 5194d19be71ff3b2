#pragma once
// Reading one animation asset file (a clip or a controller): parsing with comments, and errors that
// name the file, the JSON pointer and the reason. Internal to engine/anim: only .cpp files include
// this header (it brings in the JSON library).
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/status.h"

namespace fd {

class AnimFile {
 public:
  using json = nlohmann::json;

  explicit AnimFile(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // The whole file at `path`; a file that cannot be read says why.
  static Status read_text(const std::string& path, std::string& out);
  // Parses `text` into doc; a syntax error names the byte where it was found.
  Status parse(std::string_view text, json& doc) const;

  Status fail(const std::string& pointer, const std::string& reason) const;
  // An object whose keys are all among `allowed` (the message lists them).
  Status object(const json& j, const std::string& pointer, std::initializer_list<std::string_view> allowed) const;
  // A finite number, at least `min`.
  Status number(const json& j, const std::string& pointer, float& out, float min = -1e30f) const;
  Status boolean(const json& j, const std::string& pointer, bool& out) const;
  Status text(const json& j, const std::string& pointer, std::string& out) const;
  Status array(const json& j, const std::string& pointer) const;

 private:
  std::string file_;
};

// "/tracks/upper_arm_l" from "/tracks" and a key (escaping '~' and '/').
std::string pointer_key(std::string pointer, std::string_view key);
std::string pointer_index(std::string pointer, size_t index);
// What was written instead, for messages: numbers by value, anything else by its kind.
std::string found(const nlohmann::json& j);

}  // namespace fd

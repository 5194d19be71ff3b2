#pragma once
// JSON pointers name the place of a value in its file ("/objects/3/components/0/Speed"), which is
// how every scene-file error says where it is. Keys are escaped: '~' as "~0", '/' as "~1", so an
// override keyed "Body/Wheel" reads "/overrides/Body~1Wheel".
#include <cstddef>
#include <string>
#include <string_view>

namespace fd {

inline void append_pointer_key(std::string& pointer, std::string_view key) {
  pointer += '/';
  for (char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
}

inline void append_pointer_index(std::string& pointer, size_t index) {
  pointer += '/';
  pointer += std::to_string(index);
}

}  // namespace fd

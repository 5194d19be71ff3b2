/*
 * Vets links by bytes first and scheme second, and turns arbitrary text into forms fit for a log
 * line or a query value. All three functions work byte by byte and keep no state.
 */
#include "engine/scene/link_check.h"

#include <cstdio>

namespace fd {

Status check_link(std::string_view url) {
  if (url.empty()) return Status::error("the link is empty");
  // Read as unsigned so that bytes from 0x80 up compare as large values, not as negative ones
  // where char is signed.
  for (unsigned char c : url) {
    if (c == ' ' || c == '\t') return Status::error("the link has a space");
    if (c < 0x20 || c == 0x7f) return Status::error("the link has a control character");
    if (c > 0x7f) return Status::error("the link has a character outside ASCII (write it percent-encoded)");
  }
  // Case matters: a handler is looked up by the exact scheme, and the game writes its links in lower case.
  if (url.starts_with("https://")) {
    if (url.size() == 8 || url[8] == '/') return Status::error("the https: link names no host");
    return Status::ok();
  }
  if (url.starts_with("market:")) {
    if (url.size() == 7) return Status::error("the market: link is empty");
    return Status::ok();
  }
  return Status::error("only market: and https: links are opened");
}

std::string printable_link(std::string_view url) {
  std::string out;
  for (unsigned char c : url) {
    if (c < 0x20 || c >= 0x7f) {
      // Room for the backslash, the x, two digits and the terminator.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

std::string percent_encode(std::string_view text, bool space_as_plus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += ch;
    } else if (byte == ' ' && space_as_plus) {
      out += '+';
    } else {
      out += '%';
      // High four bits first, then the low four: '&' is 0x26 and becomes %26.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace fd

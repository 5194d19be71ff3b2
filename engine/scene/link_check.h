#pragma once
// Which links the game may hand to the host: only `market:` and `https:` links, written in printable
// ASCII with no space. Anything else (http:, file:, javascript:, a link with a newline or padding
// that a handler might read as a second argument or an option) is refused with the reason.
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace fd {

Status check_link(std::string_view url);

// The link as one printable line for messages: control and non-ASCII bytes as \xNN.
std::string printable_link(std::string_view url);

// A name made safe as one value inside a link's query: every byte but letters, digits and "-._~"
// as %XX (upper-case hex), so '&', '#', '?' or '=' in a name cannot start another parameter, a
// fragment or a query. With `space_as_plus` a space is '+', as store searches write it.
std::string percent_encode(std::string_view text, bool space_as_plus = false);

}  // namespace fd

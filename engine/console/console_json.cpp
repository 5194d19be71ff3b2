#include "engine/console/console_json.h"

#include <charconv>

namespace fd {

bool parse_json(std::string_view text, nlohmann::json& out) {
  out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

double tidy_float(float value) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double nearest = 0;
  std::from_chars(buffer, written.ptr, nearest);
  return nearest + 0.0;  // -0 reads as 0: an identity rotation is [0, 0, 0]
}

void tidy_floats(nlohmann::json& value) {
  if (value.is_number_float()) {
    value = tidy_float(value.get<float>());
  } else if (value.is_structured()) {
    for (auto& element : value) tidy_floats(element);
  }
}

std::string to_json_line(const nlohmann::json& value) {
  // Replace rather than throw on bytes that are not UTF-8: a name is still worth seeing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fd

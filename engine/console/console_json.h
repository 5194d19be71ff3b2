#pragma once
// How the console reads and writes JSON, for the modules that add console commands. It brings in the
// JSON library, so only .cpp files include it; no public header does.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fd {

// Parses a whole text as one JSON value; false when it is not one.
bool parse_json(std::string_view text, nlohmann::json& out);

// Reflected numbers are floats; widened to double they print as 0.10000000149011612. This turns every
// floating-point number into the double nearest the float's shortest decimal form (0.1), so printed
// values read as written and compare equal to the numbers a script writes.
void tidy_floats(nlohmann::json& value);
double tidy_float(float value);

// One line of JSON, as `print` writes it.
std::string to_json_line(const nlohmann::json& value);

}  // namespace fd

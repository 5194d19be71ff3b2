#pragma once
// The comparisons of `expect`: == and != for every value, < <= > >= for numbers, and ~= for numbers
// and vectors (every coordinate within a tolerance). Numbers compare by value whatever their JSON
// form (2 == 2.0). It brings in the JSON library, so only .cpp files
// include it; no public header does.
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/status.h"

namespace fd {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

// False when the text is no operator.
bool parse_compare_op(std::string_view text, CompareOp& out);
const char* compare_op_text(CompareOp op);

// Sets `holds`; an error when the operator does not apply to such values (a string with <, a negative
// tolerance, vectors of different lengths under ~=).
Status compare_values(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected, double tolerance,
                      bool& holds);

}  // namespace fd

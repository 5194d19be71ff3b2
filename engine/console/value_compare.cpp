/*
 * Evaluates one comparison between two JSON values. compare_values sends == and != to the
 * recursive same(), ~= to near(), and handles the ordering operators itself on doubles. The Status
 * says only whether the operator fits the operands; a comparison that is merely false returns ok
 * with `holds` false. Operator parsing and printing share one table, so the two stay in step.
 */
#include "engine/console/value_compare.h"

#include <cmath>

#include "engine/console/console_json.h"

namespace fd {
namespace {

using nlohmann::json;

constexpr struct {
  std::string_view text;
  CompareOp op;
} kOps[] = {{"==", CompareOp::Equal},        {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
            {"<=", CompareOp::LessEqual},    {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
            {"~=", CompareOp::Near}};

// Like json's ==, but numbers by value (an int field read as 2 equals a script's 2.0).
bool same(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
    if (a.is_number_unsigned() && b.is_number_unsigned()) return a.get<uint64_t>() == b.get<uint64_t>();
    return a.get<int64_t>() == b.get<int64_t>();
  }
  // The size check also makes the one-way key loop below enough: with equal counts, finding each
  // key of a in b leaves b no room for an extra one.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !same(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

// True for a number or a non-empty array of numbers; nested arrays fail.
bool all_numbers(const json& j) {
  if (j.is_number()) return true;
  if (!j.is_array() || j.empty()) return false;
  for (const auto& e : j) {
    if (!e.is_number()) return false;
  }
  return true;
}

Status near(const json& a, const json& b, double tolerance, bool& holds) {
  // Written negated so that a NaN tolerance is refused too.
  if (!(tolerance >= 0)) return Status::error("~= needs a tolerance of 0 or more");
  // A lone number has size 1 in this library, so 2 against [2] passes the size test; the is_number
  // comparison is what rejects it.
  if (!all_numbers(a) || !all_numbers(b) || a.is_number() != b.is_number() || a.size() != b.size()) {
    return Status::error("~= compares numbers or vectors of one length, not " + to_json_line(a) + " and " +
                         to_json_line(b));
  }
  // Set only after the checks, so an error leaves the caller's false in place.
  holds = true;
  if (a.is_number()) {
    holds = std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    return Status::ok();
  }
  for (size_t i = 0; i < a.size(); ++i) {
    // The bound is inclusive, and one coordinate outside it settles the result: [1, 5] and [1, 7]
    // with tolerance 1 give false.
    holds = holds && std::fabs(a[i].get<double>() - b[i].get<double>()) <= tolerance;
  }
  return Status::ok();
}

}  // namespace

bool parse_compare_op(std::string_view text, CompareOp& out) {
  for (const auto& [t, op] : kOps) {
    if (t == text) {
      out = op;
      return true;
    }
  }
  return false;
}

const char* compare_op_text(CompareOp op) {
  for (const auto& [t, o] : kOps) {
    // data() is null-terminated here because each table text views a whole string literal.
    if (o == op) return t.data();
  }
  return "?";
}

Status compare_values(const json& actual, CompareOp op, const json& expected, double tolerance, bool& holds) {
  holds = false;
  switch (op) {
    case CompareOp::Equal: holds = same(actual, expected); return Status::ok();
    case CompareOp::NotEqual: holds = !same(actual, expected); return Status::ok();
    case CompareOp::Near: return near(actual, expected, tolerance, holds);
    default: break;
  }
  if (!actual.is_number() || !expected.is_number()) {
    return Status::error(std::string(compare_op_text(op)) + " compares numbers, not " + to_json_line(actual) +
                         " and " + to_json_line(expected));
  }
  double a = actual.get<double>(), e = expected.get<double>();
  switch (op) {
    case CompareOp::Less: holds = a < e; break;
    case CompareOp::LessEqual: holds = a <= e; break;
    case CompareOp::Greater: holds = a > e; break;
    default: holds = a >= e; break;
  }
  return Status::ok();
}

}  // namespace fd

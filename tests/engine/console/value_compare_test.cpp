/*
 * Checks the comparisons that console scripts make between an actual and an expected JSON value.
 * An operator is parsed from its text and handed to compare_values, which returns a status and
 * puts the answer in an output flag. The two tables keep these apart: a comparison that is false
 * still succeeds, while one that makes no sense for its values is an error.
 */
#include "engine/console/value_compare.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

using nlohmann::json;

TEST(ValueCompare, AppliesEachOperatorToNumbersVectorsAndOtherValues) {
  struct Case {
    const char* actual;
    const char* op;
    const char* expected;
    double tolerance;
    bool holds;
  };
  // Tolerance applies to each element: [1.05,1.95,3] is at most 0.05 away from [1,2,3] and passes
  // at 0.1, while a single element off by 0.5 fails.
  const Case cases[] = {
      {"2", "==", "2.0", 0, true},  // an int field against a script's float
      {"2", "==", "3", 0, false},
      {"2", "!=", "3", 0, true},
      {"2.5", "!=", "2.5", 0, false},
      {"1", "<", "2", 0, true},
      {"2", "<", "2", 0, false},
      {"2", "<=", "2", 0, true},
      {"3", ">", "2.5", 0, true},
      {"2", ">", "2", 0, false},
      {"2", ">=", "2", 0, true},
      {"-1", ">=", "0", 0, false},
      {"1.05", "~=", "1", 0.1, true},
      {"1.2", "~=", "1", 0.1, false},
      {"[1,2,3]", "~=", "[1.05,1.95,3]", 0.1, true},
      {"[1,2,3]", "~=", "[1,2,3.5]", 0.1, false},
      {"[1,2,3]", "==", "[1.0,2,3]", 0, true},
      {"[1,2,3]", "==", "[1,2]", 0, false},
      {"\"Kitchen\"", "==", "\"Kitchen\"", 0, true},
      {"\"Kitchen\"", "==", "\"kitchen\"", 0, false},
      {"true", "==", "false", 0, false},
      {"null", "==", "null", 0, true},
      {"null", "!=", "\"/A\"", 0, true},
      {R"({"a":1,"b":[2]})", "==", R"({"b":[2.0],"a":1})", 0, true},
      {R"({"a":1,"b":[2]})", "==", R"({"a":1})", 0, false},
      {"1", "==", "true", 0, false},  // no truthiness
  };
  for (const Case& c : cases) {
    CompareOp op;
    ASSERT_TRUE(parse_compare_op(c.op, op)) << c.op;
    // Starts as the opposite of the expected answer, so a call that never sets it fails the check.
    bool holds = !c.holds;
    Status st = compare_values(json::parse(c.actual), op, json::parse(c.expected), c.tolerance, holds);
    ASSERT_TRUE(st) << c.actual << " " << c.op << " " << c.expected << ": " << st.message();
    EXPECT_EQ(holds, c.holds) << c.actual << " " << c.op << " " << c.expected;
  }
}

TEST(ValueCompare, RefusesOperatorsThatDoNotApply) {
  struct Case {
    const char* actual;
    const char* op;
    const char* expected;
    double tolerance;
  };
  // Lists of different length are simply unequal under "==", but under "~=" they are refused, as
  // is a negative tolerance.
  const Case cases[] = {
      {"\"a\"", "<", "\"b\"", 0},
      {"[1,2]", ">=", "[1,2]", 0},
      {"true", ">", "false", 0},
      {"\"a\"", "~=", "\"a\"", 1},
      {"[1,2,3]", "~=", "[1,2]", 1},
      {"[1,2,3]", "~=", "1", 1},
      {"1", "~=", "1", -0.5},
  };
  for (const Case& c : cases) {
    CompareOp op;
    ASSERT_TRUE(parse_compare_op(c.op, op));
    bool holds = true;
    EXPECT_FALSE(compare_values(json::parse(c.actual), op, json::parse(c.expected), c.tolerance, holds))
        << c.actual << " " << c.op << " " << c.expected;
  }
  CompareOp op;
  for (const char* bad : {"=", "=<", "~", "eq", ""}) EXPECT_FALSE(parse_compare_op(bad, op)) << bad;
}

}  // namespace
}  // namespace fd

/*
 * Parses JSON text with JsonDoc and checks the resulting tree, error message or depth limit. Good
 * texts are compared with what nlohmann reads from the same text, after to_library has copied the
 * JsonValue tree into a library value by recursion. Bad texts are compared with the whole message,
 * in which lines and columns count from 1.
 */
#include "engine/data/json_doc.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace fd {
namespace {

// The document as library JSON, so that whole trees compare at once.
nlohmann::json to_library(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.as_bool();
    case JsonValue::Type::Int: return v.as_int();
    case JsonValue::Type::Unsigned: return v.as_unsigned();
    case JsonValue::Type::Float: return v.as_double();
    case JsonValue::Type::String: return std::string(v.as_string());
    case JsonValue::Type::Array: {
      nlohmann::json out = nlohmann::json::array();
      for (size_t i = 0; i < v.size(); ++i) out.push_back(to_library(v[i]));
      return out;
    }
    case JsonValue::Type::Object: {
      nlohmann::json out = nlohmann::json::object();
      // Library objects sort their keys by default, so comparing trees says nothing about member
      // order; a separate test checks that through key(i).
      for (size_t i = 0; i < v.size(); ++i) out[std::string(v.key(i))] = to_library(v.value(i));
      return out;
    }
  }
  // Each case above returns, so this is reached only by a type value outside the enum's listed
  // ones.
  return nullptr;
}

TEST(JsonDoc, ReadsWhatTheLibraryReads) {
  const char* texts[] = {
      R"({"a": [1, -2, 3.5, -0.25e2, 1E3, true, false, null], "b": {"c": {}, "d": []}, "e": ""})",
      R"(["\"\\\/\b\f\n\r\t", "\u00e9\u4e2d\ud83d\ude00", "plain é"])",
      R"([9223372036854775807, -9223372036854775808, 18446744073709551615, 0, -0, 0.0])",
      "  [ ]  ",
      "42",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    JsonDoc doc;
    std::string error;
    ASSERT_TRUE(doc.parse(text, error)) << error;
    // The library compares numbers by value across its integer, unsigned and float kinds, so this
    // checks the values read and not which Type they were given.
    EXPECT_EQ(to_library(doc.root()), nlohmann::json::parse(text));
  }
}

TEST(JsonDoc, KeepsMembersInFileOrderAndSkipsComments) {
  JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.parse("// scene\n{ \"z\": 1, /* between */ \"a\": [2, // two\n 3] }\n// end", error)) << error;
  JsonValue root = doc.root();
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root.key(0), "z");
  EXPECT_EQ(root.key(1), "a");
  // The element 3 follows a line comment that ends at the newline, so reading it shows that the
  // comment took nothing after the line break with it.
  EXPECT_EQ(root.find("a")[1].as_int(), 3);
  EXPECT_FALSE(root.find("missing").exists());
  EXPECT_TRUE(root.find("z").is_integer());
}

TEST(JsonDoc, BadTextIsRefusedWithLineColumnAndReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1\n  \"b\": 2 }", "parse error at line 3, column 3: expected ',' or '}' in an object, found '\"'"},
      {"{\"pos\": 1, \"pos\": 2}", "parse error at line 1, column 12: key 'pos' appears twice in one object"},
      {"[1, 2", "parse error at line 1, column 6: expected ',' or ']' in an array, found end of file"},
      {"[1,]", "parse error at line 1, column 4: unexpected ']', expected a value"},
      {"{a: 1}", "parse error at line 1, column 2: expected a key in quotes, found 'a'"},
      {"[01]", "parse error at line 1, column 2: a number cannot start with 0"},
      {"[1.]", "parse error at line 1, column 4: expected digits after the decimal point"},
      {"[1e400]", "parse error at line 1, column 2: the number 1e400 is out of range"},
      {"[tru]", "parse error at line 1, column 2: unexpected 't'"},
      {"[\"a\\x\"]", "parse error at line 1, column 4: unknown escape \\x in a string"},
      {"[\"\\ud83d\"]", "parse error at line 1, column 9: a lone UTF-16 surrogate in \\u escapes"},
      {"[\"tab\there\"]", "parse error at line 1, column 6: a control character inside a string (write it as an escape)"},
      {"[\"open", "parse error at line 1, column 7: a string is not closed"},
      {"[1] [2]", "parse error at line 1, column 5: unexpected '[' after the end of the document"},
      {"/* open", "parse error at line 1, column 1: a /* comment is not closed"},
      {"", "parse error at line 1, column 1: unexpected end of file, expected a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonDoc doc;
    std::string error;
    EXPECT_FALSE(doc.parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(JsonDoc, DeepNestingIsRefusedRatherThanOverflowingTheStack) {
  // The limit lies somewhere between the 200 levels accepted below and these 100000. The second
  // parse reuses the same JsonDoc, so a refused text must not spoil the next one.
  std::string deep(100000, '[');
  JsonDoc doc;
  std::string error;
  EXPECT_FALSE(doc.parse(deep, error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
  std::string fine = std::string(200, '[') + std::string(200, ']');
  EXPECT_TRUE(doc.parse(fine, error)) << error;
}

}  // namespace
}  // namespace fd

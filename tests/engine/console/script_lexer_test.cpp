/*
 * Checks how console script text is cut into tokens. lex_line handles a single line and decides
 * about quotes and escapes, while lex_script goes over a whole text, drops blank and comment lines
 * and keeps the number of each remaining line. That number is counted over all lines, skipped ones
 * included, so that errors point at the right place.
 */
#include "engine/console/script_lexer.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

// Drops the quoted flag, which MarksQuotedTokens checks on its own.
std::vector<std::string> texts(const std::vector<Token>& tokens) {
  std::vector<std::string> out;
  for (const Token& t : tokens) out.push_back(t.text);
  return out;
}

TEST(ScriptLexer, SplitsLinesIntoTokensWithQuotesAndEscapes) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  \tmove  /A   1 2\t3  ", {"move", "/A", "1", "2", "3"}},
      {R"(expect log "Level is Locked")", {"expect", "log", "Level is Locked"}},
      {R"(set /A Label.text "say \"hi\"")", {"set", "/A", "Label.text", R"(say "hi")"}},
      {R"(print "back\\slash")", {"print", R"(back\slash)"}},
      // Other escapes stay as written, so JSON inside quotes keeps its own.
      {R"(set /A T.f "[\"a\\nb\", 1]")", {"set", "/A", "T.f", R"(["a\nb", 1])"}},
      // A quote inside an unquoted token is an ordinary character: JSON objects need no quoting.
      {R"(set /A T.r {"x":1,"y":[2]})", {"set", "/A", "T.r", R"({"x":1,"y":[2]})"}},
      {R"(key "" down)", {"key", "", "down"}},
      {"expect @T#2.f[1] == 3 # not a comment", {"expect", "@T#2.f[1]", "==", "3", "#", "not", "a", "comment"}},
  };
  for (const Case& c : cases) {
    std::vector<Token> tokens;
    ASSERT_TRUE(lex_line(c.line, tokens)) << c.line;
    EXPECT_EQ(texts(tokens), c.tokens) << c.line;
  }
}

TEST(ScriptLexer, MarksQuotedTokens) {
  std::vector<Token> tokens;
  ASSERT_TRUE(lex_line(R"(set "42" 42)", tokens));
  // The flag is all that separates the string "42" from the bare 42, since the quotes are gone
  // from the text.
  EXPECT_EQ(tokens, (std::vector<Token>{{"set", false}, {"42", true}, {"42", false}}));
}

TEST(ScriptLexer, RefusesUnclosedQuotesAndTextGluedToAQuote) {
  // In the second line the backslash escapes the last quote, so the string never closes.
  for (std::string line : {R"(expect log "open)", R"(print "a\")", R"(print "a"b)"}) {
    std::vector<Token> tokens;
    EXPECT_FALSE(lex_line(line, tokens)) << line;
  }
}

TEST(ScriptLexer, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  std::vector<ScriptLine> lines;
  // The carriage return after "frames 1" must not end up in the token "1". The two kept lines are
  // the fourth and sixth of the text.
  ASSERT_TRUE(lex_script("# a comment\n\n   \nframes 1\r\n  # indented comment\nprint scene", lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 4);
  EXPECT_EQ(texts(lines[0].tokens), (std::vector<std::string>{"frames", "1"}));
  EXPECT_EQ(lines[1].number, 6);
  EXPECT_EQ(lines[1].text, "print scene");
}

TEST(ScriptLexer, NamesTheLineOfAnUnclosedQuote) {
  std::vector<ScriptLine> lines;
  Status st = lex_script("frames 1\n\nexpect log \"oops\n", lines);
  ASSERT_FALSE(st);
  EXPECT_NE(st.message().find("line 3"), std::string::npos) << st.message();
}

}  // namespace
}  // namespace fd

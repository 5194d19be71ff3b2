#pragma once
// Console scripts as lines of tokens. Tokens are separated by blanks; a token that starts with a double
// quote runs to the matching quote and may hold blanks, with \" and \\ standing for a quote and a
// backslash (any other backslash is kept as written, so JSON escapes survive). A quote inside an
// unquoted token is an ordinary character, which lets JSON such as {"a":1} be one token. Blank lines and
// lines whose first character after leading blanks is '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace fd {

struct Token {
  std::string text;     // without the quotes, escapes undone
  bool quoted = false;  // written in double quotes
  bool operator==(const Token&) const = default;
};

struct ScriptLine {
  int number = 0;  // from 1, as an editor counts
  std::string text;  // the line as written, for messages
  std::vector<Token> tokens;  // never empty
};

// Splits one line; an unterminated quote or text glued to a closing quote is an error.
Status lex_line(std::string_view line, std::vector<Token>& out);

// Splits a whole script; errors name the line ("line 4: ...").
Status lex_script(std::string_view text, std::vector<ScriptLine>& out);

}  // namespace fd

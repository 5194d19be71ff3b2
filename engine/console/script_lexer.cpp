/*
 * Splits console text into lines and each line into tokens. The script pass cuts at newlines,
 * drops blank lines and comments, and hands the others to the line pass, which reads a token
 * either up to the next blank or through its closing quote. Errors gain their line number in the
 * script pass.
 */
#include "engine/console/script_lexer.h"

namespace fd {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a quoted token starting at line[i] == '"'; leaves i after the closing quote.
Status lex_quoted(std::string_view line, size_t& i, Token& token) {
  token.quoted = true;
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++i;
      // Without this check, "a"b would silently become two tokens.
      if (i < line.size() && !is_blank(line[i])) {
        return Status::error("text right after a closing quote (put a blank between tokens)");
      }
      return Status::ok();
    }
    // Only an escaped quote or backslash loses its backslash: \" gives a quote, while \n stays as
    // two characters.
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
      token.text += line[++i];
    } else {
      token.text += c;
    }
  }
  return Status::error("a quoted token is not closed");
}

}  // namespace

Status lex_line(std::string_view line, std::vector<Token>& out) {
  out.clear();
  size_t i = 0;
  while (true) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) return Status::ok();
    Token token;
    if (line[i] == '"') {
      if (Status st = lex_quoted(line, i, token); !st) return st;
    } else {
      while (i < line.size() && !is_blank(line[i])) token.text += line[i++];
    }
    out.push_back(std::move(token));
  }
}

Status lex_script(std::string_view text, std::vector<ScriptLine>& out) {
  out.clear();
  int number = 0;
  size_t start = 0;
  // At the last line `end` is the text's size, so `start` becomes size + 1 and the loop ends,
  // whether or not a newline closes the text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++number;
    // Moved on before the `continue` below; otherwise a skipped line would be read forever.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    ScriptLine parsed;
    parsed.number = number;
    parsed.text = std::string(line.substr(first));
    if (Status st = lex_line(line, parsed.tokens); !st) {
      return Status::error("line " + std::to_string(number) + ": " + st.message());
    }
    out.push_back(std::move(parsed));
  }
  return Status::ok();
}

}  // namespace fd

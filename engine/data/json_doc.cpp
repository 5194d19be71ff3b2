/*
 * Parses JSON text into a flat node array and a character pool, and reads values back as a
 * document pointer plus a node index. JsonParser descends recursively, gathers the children of
 * open containers on a scratch stack, and copies them into the document as one block when their
 * container closes. Child blocks therefore come before the block that holds their container, and
 * the root is the last node. Every parse error goes through fail, which records the message and
 * returns false, and each caller passes that false up to run.
 */
#include "engine/data/json_doc.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace fd {

using Type = JsonValue::Type;

// ---- reading values ------------------------------------------------------------------------------

const char* JsonValue::type_name() const {
  switch (type()) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Int:
    case Type::Unsigned:
    case Type::Float: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
  }
  // Reached only if the type holds a value outside the enum.
  return "?";
}

bool JsonValue::as_bool() const { return node().boolean; }
int64_t JsonValue::as_int() const { return node().i; }
uint64_t JsonValue::as_unsigned() const { return node().u; }

// Reads the union member that matches the stored type; a value that is not a number gives 0.
double JsonValue::as_double() const {
  const JsonNode& n = node();
  switch (n.type) {
    case Type::Int: return double(n.i);
    case Type::Unsigned: return double(n.u);
    case Type::Float: return n.d;
    default: return 0;
  }
}

std::string_view JsonValue::as_string() const {
  const JsonNode& n = node();
  // Containers use first and count for node positions, so only a string may index the character
  // pool with them.
  if (n.type != Type::String) return {};
  // The view points into the document's pool and does not outlive it or its next parse.
  return std::string_view(doc_->chars_).substr(n.first, n.count);
}

std::string JsonValue::number_text() const {
  const JsonNode& n = node();
  if (n.type == Type::Int) return std::to_string(n.i);
  if (n.type == Type::Unsigned) return std::to_string(n.u);
  // The shortest text that reads back as the same double takes at most 24 characters, so the
  // buffer cannot run out.
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, n.d).ptr);
}

size_t JsonValue::size() const {
  const JsonNode& n = node();
  if (n.type == Type::Array) return n.count;
  // Keys and values are separate nodes: a count of 6 means three members.
  if (n.type == Type::Object) return n.count / 2;
  return 0;
}

JsonValue JsonValue::operator[](size_t index) const {
  // The type and range are checked by assert alone, so callers test them first.
  assert(is_array() && index < size());
  return JsonValue(doc_, node().first + uint32_t(index));
}

std::string_view JsonValue::key(size_t index) const {
  assert(is_object() && index < size());
  // With first at 10, member 2 has its key at node 14 and its value at node 15.
  return JsonValue(doc_, node().first + 2 * uint32_t(index)).as_string();
}

JsonValue JsonValue::value(size_t index) const {
  assert(is_object() && index < size());
  return JsonValue(doc_, node().first + 2 * uint32_t(index) + 1);
}

JsonValue JsonValue::find(std::string_view key) const {
  if (!is_object()) return {};
  // A linear search, so looking up many keys in a large object costs a pass for each. A value that
  // is not an object gives the missing value, which lets lookups be chained.
  for (size_t i = 0, n = size(); i < n; ++i) {
    if (this->key(i) == key) return value(i);
  }
  return {};
}

// ---- parsing -------------------------------------------------------------------------------------

class JsonParser {
 public:
  JsonParser(std::string_view text, JsonDoc& doc) : text_(text), doc_(doc) {}

  bool run(std::string& error) {
    // Clearing first lets a document be parsed into again; values taken from its previous contents
    // must not be used after this.
    doc_.nodes_.clear();
    doc_.chars_.clear();
    // Generous guesses (a value takes a few characters at least): untouched capacity costs nothing,
    // while growing copies every node made so far.
    doc_.nodes_.reserve(text_.size() / 4 + 16);
    doc_.chars_.reserve(text_.size() / 2 + 16);
    // The root is held back until its descendants are stored, because root() takes the last node
    // as the root.
    JsonNode root;
    bool ok = skip_space() && value(root, 0) && skip_space();
    if (ok && pos_ < text_.size()) ok = fail("unexpected " + seen() + " after the end of the document");
    if (!ok) {
      error = error_;
      // Without nodes, root() returns a value that does not exist, so a half-read document is not
      // seen.
      doc_.nodes_.clear();
      return false;
    }
    doc_.nodes_.push_back(root);
    return true;
  }

 private:
  // A hostile file must not run the parser off its stack.
  static constexpr int kMaxDepth = 256;

  bool fail(const std::string& reason) {
    size_t at = std::min(pos_, text_.size());
    size_t line = 1 + size_t(std::count(text_.begin(), text_.begin() + long(at), '\n'));
    size_t line_start = text_.rfind('\n', at == 0 ? 0 : at - 1);
    size_t column = line_start == std::string_view::npos || at == 0 ? at + 1 : at - line_start;
    error_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
    return false;
  }
  std::string seen() const {
    if (pos_ >= text_.size()) return "end of file";
    return std::string("'") + text_[pos_] + "'";
  }

  // Skips whitespace and comments; false on an unfinished comment.
  bool skip_space() {
    for (;;) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\t' || text_[pos_] == '\r')) {
        ++pos_;
      }
      // A slash that starts no comment is left in place for the caller to report as unexpected.
      if (pos_ + 1 >= text_.size() || text_[pos_] != '/') return true;
      if (text_[pos_ + 1] == '/') {
        size_t end = text_.find('\n', pos_);
        // Stops on the newline itself, which the whitespace loop takes on the next round.
        pos_ = end == std::string_view::npos ? text_.size() : end;
      } else if (text_[pos_ + 1] == '*') {
        // The search starts behind the opening pair, so its star cannot also serve as the closing
        // one.
        size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) return fail("a /* comment is not closed");
        pos_ = end + 2;
      } else {
        return true;
      }
    }
  }

  bool literal(std::string_view word, JsonNode& out, Type type, bool b) {
    // Only the word's own length is compared; stray letters after it are reported by whoever reads
    // the next token.
    if (text_.substr(pos_, word.size()) != word) return fail("unexpected " + seen());
    pos_ += word.size();
    out.type = type;
    out.boolean = b;
    return true;
  }

  bool value(JsonNode& out, int depth) {
    if (pos_ >= text_.size()) return fail("unexpected end of file, expected a value");
    switch (text_[pos_]) {
      // Only containers add a level, so the depth counts open brackets: 256 nested arrays are read
      // and the 257th is refused.
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': return string(out);
      case 't': return literal("true", out, Type::Bool, true);
      case 'f': return literal("false", out, Type::Bool, false);
      case 'n': return literal("null", out, Type::Null, false);
      default: return number(out);
    }
  }

  // Moves the children gathered since `mark` into the document, one block per container.
  void close(JsonNode& out, Type type, size_t mark) {
    out.type = type;
    // For [1,[2,3]] the inner array closes first and stores 2 and 3 as nodes 0 and 1. The outer
    // one then stores 1 and the inner array's node as nodes 2 and 3, so its first is 2 and its
    // count 2, and the root becomes node 4.
    out.first = uint32_t(doc_.nodes_.size());
    out.count = uint32_t(scratch_.size() - mark);
    doc_.nodes_.insert(doc_.nodes_.end(), scratch_.begin() + long(mark), scratch_.end());
    // Back to the state at the opening bracket, so the enclosing container finds only its own
    // children on top.
    scratch_.resize(mark);
  }

  bool array(JsonNode& out, int depth) {
    if (depth > kMaxDepth) return fail("nested too deeply");
    ++pos_;
    // Entries below the mark belong to the enclosing containers and must stay untouched.
    size_t mark = scratch_.size();
    if (!skip_space()) return false;
    // The empty array is handled before the loop, because inside it a value must follow: [1,]
    // fails on the bracket after the comma.
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      close(out, Type::Array, mark);
      return true;
    }
    for (;;) {
      JsonNode item;
      if (!skip_space() || !value(item, depth) || !skip_space()) return false;
      // Pushed only once the item is complete, as a nested container uses the top of scratch_
      // while it is read.
      scratch_.push_back(item);
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
      } else if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        close(out, Type::Array, mark);
        return true;
      } else {
        return fail("expected ',' or ']' in an array, found " + seen());
      }
    }
  }

  bool object(JsonNode& out, int depth) {
    if (depth > kMaxDepth) return fail("nested too deeply");
    ++pos_;
    size_t mark = scratch_.size();
    if (!skip_space()) return false;
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      close(out, Type::Object, mark);
      return true;
    }
    for (;;) {
      if (!skip_space()) return false;
      if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a key in quotes, found " + seen());
      size_t key_at = pos_;
      JsonNode key;
      if (!string(key)) return false;
      // This view holds only until the pool grows, so it is used up before the member's value is
      // read.
      std::string_view name = std::string_view(doc_.chars_).substr(key.first, key.count);
      for (size_t k = mark; k < scratch_.size(); k += 2) {
        if (std::string_view(doc_.chars_).substr(scratch_[k].first, scratch_[k].count) == name) {
          // Moves back so that the error points at the second key's opening quote.
          pos_ = key_at;
          return fail("key '" + std::string(name) + "' appears twice in one object");
        }
      }
      if (!skip_space()) return false;
      if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':' after a key, found " + seen());
      ++pos_;
      JsonNode item;
      if (!skip_space() || !value(item, depth) || !skip_space()) return false;
      // Key and value go in together after the value is read, which keeps the pairs adjacent for
      // JsonValue::key and value.
      scratch_.push_back(key);
      scratch_.push_back(item);
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
      } else if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        close(out, Type::Object, mark);
        return true;
      } else {
        return fail("expected ',' or '}' in an object, found " + seen());
      }
    }
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool hex4(uint32_t& out) {
    out = 0;
    for (int k = 0; k < 4; ++k) {
      // The end of the text counts as a bad digit, so a cut-off escape fails here too.
      int h = pos_ < text_.size() ? hex(text_[pos_]) : -1;
      if (h < 0) return fail("expected four hex digits after \\u");
      out = out * 16 + uint32_t(h);
      ++pos_;
    }
    return true;
  }
  // The first byte tells the length and each further byte carries six bits: 0xE9 becomes 0xC3
  // 0xA9.
  void append_utf8(uint32_t cp) {
    std::string& s = doc_.chars_;
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xF0 | (cp >> 18));
      s += char(0x80 | ((cp >> 12) & 0x3F));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
  }
  bool escape() {
    if (pos_ >= text_.size()) return fail("unexpected end of file in a string");
    char c = text_[pos_++];
    switch (c) {
      case '"': case '\\': case '/': doc_.chars_ += c; return true;
      case 'b': doc_.chars_ += '\b'; return true;
      case 'f': doc_.chars_ += '\f'; return true;
      case 'n': doc_.chars_ += '\n'; return true;
      case 'r': doc_.chars_ += '\r'; return true;
      case 't': doc_.chars_ += '\t'; return true;
      case 'u': {
        uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {  // a pair of UTF-16 halves makes one code point
          uint32_t low = 0;
          if (text_.substr(pos_, 2) != "\\u") return fail("a lone UTF-16 surrogate in \\u escapes");
          pos_ += 2;
          if (!hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return fail("a lone UTF-16 surrogate in \\u escapes");
          // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return fail("a lone UTF-16 surrogate in \\u escapes");
        }
        append_utf8(cp);
        return true;
      }
      // Steps back over the letter and the backslash, so the error points at the start of the
      // escape.
      default: pos_ -= 2; return fail("unknown escape \\" + std::string(1, c) + " in a string");
    }
  }

  bool string(JsonNode& out) {
    ++pos_;  // the opening quote
    out.type = Type::String;
    // An offset rather than a pointer, because the pool may move as it grows.
    out.first = uint32_t(doc_.chars_.size());
    for (;;) {
      // Plain characters are copied a run at a time; only a quote, a backslash or a control
      // character ends the run. The cast keeps UTF-8 bytes from 0x80 up from comparing as negative
      // where char is signed.
      size_t run = pos_;
      while (run < text_.size() && text_[run] != '"' && text_[run] != '\\' && static_cast<unsigned char>(text_[run]) >= 0x20) {
        ++run;
      }
      doc_.chars_.append(text_.data() + pos_, run - pos_);
      pos_ = run;
      if (pos_ >= text_.size()) return fail("a string is not closed");
      char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        // Counts the bytes after unescaping, not the characters in the source text.
        out.count = uint32_t(doc_.chars_.size() - out.first);
        return true;
      }
      if (c != '\\') return fail("a control character inside a string (write it as an escape)");
      ++pos_;
      if (!escape()) return false;
    }
  }

  bool number(JsonNode& out) {
    size_t start = pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    size_t int_start = pos_;
    // Also the end of the line for any character that starts no value, hence the general message.
    if (!digits()) {
      pos_ = start;
      return fail("unexpected " + seen() + ", expected a value");
    }
    // A single 0 is fine, also before a point or exponent; 01 and -01 are not.
    if (text_[int_start] == '0' && pos_ - int_start > 1) {
      pos_ = int_start;
      return fail("a number cannot start with 0");
    }
    bool is_float = false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      is_float = true;
      if (!digits()) return fail("expected digits after the decimal point");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      is_float = true;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) return fail("expected digits in the exponent");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (!is_float) {
      // Tried first, so every integer that fits int64_t becomes Int, and Unsigned is left for
      // those above INT64_MAX.
      if (std::from_chars(first, last, out.i).ec == std::errc()) {
        out.type = Type::Int;
        return true;
      }
      if (*first != '-' && std::from_chars(first, last, out.u).ec == std::errc()) {
        out.type = Type::Unsigned;
        return true;
      }
    }
    // Takes numbers with a point or exponent and also integers too large for 64 bits:
    // 18446744073709551616 is kept as a double, with its loss of precision.
    auto [end, ec] = std::from_chars(first, last, out.d);
    if (ec != std::errc() || end != last || !std::isfinite(out.d)) {
      pos_ = start;
      return fail("the number " + std::string(first, last) + " is out of range");
    }
    out.type = Type::Float;
    return true;
  }

  // Not owned: the text must stay alive while run works.
  std::string_view text_;
  JsonDoc& doc_;
  // The next character to read; fail takes the error's place from it, so code moves it back before
  // reporting an earlier spot.
  size_t pos_ = 0;
  std::vector<JsonNode> scratch_;  // children of the containers being read, innermost last
  std::string error_;
};

// Each call gets a fresh parser, so no position or scratch entries carry over from a failed parse.
bool JsonDoc::parse(std::string_view text, std::string& error) { return JsonParser(text, *this).run(error); }

}  // namespace fd

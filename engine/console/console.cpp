/*
 * Turns script text into calls on a world and an exit status. Both run overloads lex the text,
 * look up a line's first token in the command table and hand the rest to that handler; the first
 * outcome that is not done is reported and ends the run. Handlers come back to the Console to
 * resolve targets, fields and values against the world and the shared variables, so a value set by
 * one line is seen by later ones. evaluate and print try their subject table first and only then
 * read the first token as a target.
 */
#include "engine/console/console.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/data/asset_registry.h"
#include "engine/data/value_json.h"
#include "engine/console/internal/console_builtins.h"
#include "engine/console/console_json.h"
#include "engine/console/field_access.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

using nlohmann::json;

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool textual(const ValueType* type) {
  return type && (type->kind == ValueKind::String || type->kind == ValueKind::Asset);
}

bool reference(const ValueType* type) {
  return type && (type->kind == ValueKind::Object || type->kind == ValueKind::Component);
}

// A target written in a reference field's JSON: a path, @Type..., tag:..., $NAME.
bool read_target(const TargetResolver& resolver, const json& j, SceneObject*& out, std::string& error) {
  // Cleared first, so a null reference succeeds with no object; callers must tell that apart from
  // false, which means the target could not be resolved.
  out = nullptr;
  if (j.is_null()) return true;
  if (!j.is_string()) {
    error = "a reference is a target (a path, @Type, tag:NAME or $NAME) or null, not " + to_json_line(j);
    return false;
  }
  TargetResult r = resolver.resolve(j.get<std::string>());
  if (!r.found()) error = r.message;
  out = r.object;
  return r.found();
}

// How much of one run of characters without a blank a report shows: of the script's own words (the
// line, an error's message), and of values (an expectation's expected and actual, often JSON written
// without blanks, where more is worth seeing). A script can hold a megabyte token; echoed whole it
// buries the message.
constexpr size_t kWordShown = 200;
constexpr size_t kValueShown = 2000;

// The text with every run of more than `longest` characters without a blank cut there, with "...".
std::string readable(std::string_view text, size_t longest = kWordShown) {
  std::string out;
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // Only a space ends a run; a tab counts as part of it. With `longest` 3, "abcde fg" becomes
    // "abc... fg": d is the fourth character and writes the dots, e writes nothing, and the space
    // starts again at 0.
    run = ch == ' ' ? 0 : run + 1;
    if (run <= longest) {
      out += ch;
    } else if (run == longest + 1) {
      out += "...";
    }
  }
  return out;
}

// Reads one line (without its '\n' or a '\r' before it) of at most `limit` bytes; false at the end
// of the stream. A longer line sets `too_long` and stops there.
bool read_line(std::istream& in, std::string& line, size_t limit, bool& too_long) {
  line.clear();
  too_long = false;
  // Reading the buffer directly takes one byte at a time and so never holds more than `limit` of
  // them, but it bypasses the stream's own state, which is why eofbit is set by hand below.
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int ch = buf->sbumpc();
    if (ch == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A last line without '\n' still counts as a line; the next call then finds nothing and
      // returns false.
      return !line.empty();
    }
    if (ch == '\n') break;
    // Tested after the '\n' check, so a line of exactly `limit` bytes passes. A '\r' before the
    // '\n' counts towards the limit, as it is only dropped at the end.
    if (line.size() == limit) {
      too_long = true;
      return true;
    }
    line += char(ch);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

Console::Console(World& world, std::ostream& out, std::ostream& err, ConsoleOptions options)
    : world_(world), out_(out), err_(err), options_(std::move(options)) {
  reader_ = std::make_unique<RefReader>();
  writer_ = std::make_unique<RefWriter>();
  // These callbacks hold `this` and build a resolver on each call, so they see the variables as
  // they are at that moment, not as they were at construction.
  reader_->object = [this](const json& j, ObjectId& out_id, std::string& error) {
    SceneObject* o = nullptr;
    if (!read_target(TargetResolver(world_, &variables_), j, o, error)) return false;
    out_id = o ? o->id() : ObjectId{};
    return true;
  };
  reader_->component = [this](const json& j, const ValueType& type, ComponentId& out_id, std::string& error) {
    SceneObject* o = nullptr;
    if (!read_target(TargetResolver(world_, &variables_), j, o, error)) return false;
    out_id = {};
    if (!o) return true;
    // The first component the type accepts wins, so with several of a kind on one object a script
    // reaches only the first in component order.
    for (const auto& c : o->components()) {
      if (type.accepts(*c)) {
        out_id = c->id();
        return true;
      }
    }
    error = o->path() + " has no " + type.name + " component";
    return false;
  };
  reader_->asset = [assets = options_.assets](AssetKind kind, const std::string& name, std::string& error) {
    if (!assets) return true;
    Status st = assets->check(kind, name);
    if (!st) error = st.message();
    return st.is_ok();
  };
  writer_->object = [this](ObjectId id) -> json {
    // An id whose object is gone is written as null instead of failing.
    SceneObject* o = world_.get(id);
    return o ? json(o->path()) : json(nullptr);
  };
  writer_->component = [this](ComponentId id) -> json {
    Component* c = world_.get(id);
    return c ? json(c->object().path()) : json(nullptr);
  };
  // Registered during construction, so whatever a module adds afterwards under the same name
  // replaces these entries.
  add_builtin_commands(*this);
  add_builtin_prints(*this);
  add_builtin_conditions(*this);
  add_unavailable_facilities(*this);
}

Console::~Console() = default;

Store& Console::store() { return world_.store(); }

void Console::add_command(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
void Console::add_print(std::string subject, Print print) { prints_[std::move(subject)] = std::move(print); }
void Console::add_condition(std::string subject, Condition c) { conditions_[std::move(subject)] = std::move(c); }
// Hooks pile up where the tables above overwrite: one added twice runs twice, and none can be
// removed, so each must stay callable as long as the console may clear logs.
void Console::add_log_clear(std::function<void()> clear) { log_clears_.push_back(std::move(clear)); }

Outcome Console::unavailable(std::string_view what, std::string_view why) {
  return Outcome::error(std::string(what) + ": not available in this build: " + std::string(why));
}

int Console::run(std::string_view script) {
  std::vector<ScriptLine> lines;
  if (Status st = lex_script(script, lines); !st) {
    err_ << options_.script_name << ": " << readable(st.message()) << "\n";
    return 2;
  }
  // Unknown commands are found before anything runs, rather than after minutes of simulated play.
  for (const ScriptLine& line : lines) {
    // tokens[0] is read unchecked here and in run_line, so the lexer must not produce a line
    // without tokens.
    if (!commands_.count(line.tokens[0].text)) {
      report(line, Outcome::error("unknown command \"" + line.tokens[0].text + "\""));
      return 2;
    }
  }
  for (const ScriptLine& line : lines) {
    Outcome outcome = run_line(line);
    if (outcome.is_done()) continue;
    report(line, outcome);
    // Only a condition that did not hold gives 1; an unresolved target that reaches this point
    // counts as a script error, 2.
    return outcome.kind == Outcome::Kind::Failed ? 1 : 2;
  }
  return 0;
}

int Console::run(std::istream& script) {
  std::string text;
  bool too_long = false;
  // Counts every line read, blank ones too, so reported numbers match the script's own lines.
  for (int number = 1; read_line(script, text, kMaxLineBytes, too_long); ++number) {
    if (too_long) {
      err_ << options_.script_name << ": line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
      return 2;
    }
    std::vector<ScriptLine> lines;
    // The message is kept from its first colon on, which drops the lexer's own line number in
    // favour of `number`; this needs a colon in every lexer message.
    if (Status st = lex_script(text, lines); !st) {
      // The lexer counts from 1 within the one line it was given.
      err_ << options_.script_name << ": line " << number << readable(st.message().substr(st.message().find(':'))) << "\n";
      return 2;
    }
    if (lines.empty()) continue;
    lines[0].number = number;
    if (!commands_.count(lines[0].tokens[0].text)) {
      report(lines[0], Outcome::error("unknown command \"" + lines[0].tokens[0].text + "\""));
      return 2;
    }
    Outcome outcome = run_line(lines[0]);
    if (outcome.is_done()) continue;
    report(lines[0], outcome);
    return outcome.kind == Outcome::Kind::Failed ? 1 : 2;
  }
  if (script.bad()) {
    err_ << options_.script_name << ": the script could not be read to its end\n";
    return 2;
  }
  return 0;
}

// at() throws for an unknown name, so both run overloads check the table before they call this.
Outcome Console::run_line(const ScriptLine& line) {
  Args args(line.tokens);
  return commands_.at(line.tokens[0].text)(*this, args.subspan(1));
}

void Console::report(const ScriptLine& line, const Outcome& outcome) {
  std::string place = options_.script_name + ":" + std::to_string(line.number) + ": ";
  if (outcome.kind == Outcome::Kind::Failed) {
    err_ << place << "expectation failed: " << readable(line.text) << "\n"
         << "  expected: " << readable(outcome.expected, kValueShown) << "\n"
         << "  actual:   " << readable(outcome.actual, kValueShown) << "\n";
  } else {
    err_ << place << "error: " << readable(outcome.message) << "\n  in: " << readable(line.text) << "\n";
  }
  // Flushed at once, so a reader at the other end of a pipe sees the report without waiting for
  // the process to end.
  err_.flush();
}

void Console::print_line(std::string_view text) {
  out_ << text << "\n";
  out_.flush();
}

TargetResult Console::resolve(const Token& target) const {
  return TargetResolver(world_, &variables_).resolve(target.text);
}

Outcome Console::resolve(const Token& target, SceneObject*& out) const {
  TargetResult r = resolve(target);
  // `out` is set whatever the kind. NotFound stays apart from Invalid because the object may
  // appear later, while a malformed target never gets better.
  out = r.object;
  switch (r.kind) {
    case TargetResult::Kind::Found: return Outcome::done();
    case TargetResult::Kind::NotFound: return Outcome::unresolved(target.text + ": " + r.message);
    case TargetResult::Kind::Invalid: break;
  }
  return Outcome::error(r.message);
}

Outcome Console::field(const Token& target, const Token& path, FieldAccess& out) const {
  SceneObject* object = nullptr;
  // Passed on unchanged to keep Unresolved distinct from Error; a bad path or field below is
  // always an Error.
  if (Outcome o = resolve(target, object); !o.is_done()) return o;
  FieldPath parsed;
  if (Status st = parse_field_path(path.text, parsed); !st) return Outcome::error(st.message());
  return Outcome::from(FieldAccess::resolve(*object, parsed, out));
}

// Takes the longest run of name characters after '$', so $HP2 never means HP followed by 2. With N
// holding 3, "a$N/b" becomes "a3/b". An unknown name stays as written, and replaced text is not
// scanned again.
std::string Console::expand(const Token& token) const {
  const std::string& text = token.text;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;
    while (text[i] == '$' && end < text.size() && is_name_char(text[end])) ++end;
    auto it = text[i] == '$' ? variables_.find(std::string_view(text).substr(i + 1, end - i - 1)) : variables_.end();
    if (it == variables_.end()) {
      out += text[i++];
      continue;
    }
    json value;
    parse_json(it->second.json, value);
    out += value.is_string() ? value.get<std::string>() : it->second.json;
    i = end;
  }
  return out;
}

Outcome Console::value_json(const Token& token, const ValueType* expected, std::string& out) const {
  // An unquoted token starting with '$' is looked up whole, and a missing name is an error; inside
  // quotes expand would leave it as text.
  if (!token.quoted && token.text.starts_with('$')) {
    auto it = variables_.find(std::string_view(token.text).substr(1));
    if (it == variables_.end()) return Outcome::error("no " + token.text + " (let sets one)");
    // A remembered object is passed on as itself, not by a path that could name another.
    out = !it->second.object.is_null() && reference(expected) ? json(token.text).dump() : it->second.json;
    return Outcome::done();
  }
  std::string text = expand(token);
  json value;
  // The text 12 becomes a number, but quoted for a string or asset field it stays the string "12".
  // Quoted for any other type it is still the number, and text that is no JSON becomes a string.
  if (!parse_json(text, value) || (token.quoted && textual(expected) && !value.is_string())) value = text;
  out = to_json_line(value);
  return Outcome::done();
}

Outcome Console::number(const Token& token, double& out) const {
  std::string text;
  // With no expected type, a quoted number is accepted as well. `out` is written only on success.
  if (Outcome o = value_json(token, nullptr, text); !o.is_done()) return o;
  json value;
  if (!parse_json(text, value) || !value.is_number() || !std::isfinite(value.get<double>())) {
    return Outcome::error("expected a number, got " + token.text);
  }
  out = value.get<double>();
  return Outcome::done();
}

uint64_t Console::frames_for(double seconds) const {
  if (seconds <= 0) return 0;
  // dt is a float: 0.02f is 0.0199999996, so 1 s would be 50.000001 frames and round up to 51. A
  // quotient within float precision of a whole number is that number.
  double q = seconds / double(options_.dt);
  // For 1 s at 0.02f, q is about 50.000001, well within the tolerance of 0.00005, so the answer is
  // 50. 0.03 s gives 1.5 and rounds up to 2. The max keeps the tolerance at 1e-6 when q is below
  // 1.
  double whole = std::round(q);
  if (std::fabs(q - whole) <= 1e-6 * std::max(1.0, q)) return uint64_t(whole);
  return uint64_t(std::ceil(q));
}

void Console::advance(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) world_.frame(options_.dt);
}

Outcome Console::evaluate(Args condition) {
  if (condition.empty()) return Outcome::error("expect needs a condition");
  auto it = conditions_.find(condition[0].text);
  // Quoting the first word skips the table, which lets a script reach a target that shares its
  // name with a subject.
  if (!condition[0].quoted && it != conditions_.end()) return it->second(*this, condition.subspan(1));
  if (!TargetResolver::looks_like_target(condition[0].text)) {
    return Outcome::error("\"" + condition[0].text + "\" is neither a target nor something to expect");
  }
  return evaluate_target(*this, condition);
}

Outcome Console::print(Args what, std::string& json_text) {
  if (what.empty()) return Outcome::error("print needs a target or a subject");
  auto it = prints_.find(what[0].text);
  // The same rule as in evaluate: an unquoted subject wins over a target of that name.
  if (!what[0].quoted && it != prints_.end()) return it->second(*this, what.subspan(1), json_text);
  if (!TargetResolver::looks_like_target(what[0].text)) {
    return Outcome::error("\"" + what[0].text + "\" is neither a target nor something to print");
  }
  return print_target(*this, what, json_text);
}

void Console::clear_logs() {
  world_.log().clear();
  // Run in the order they were added, after the world's own log is emptied.
  for (auto& clear : log_clears_) clear();
}

}  // namespace fd

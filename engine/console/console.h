#pragma once
// The console module's main header. Scripts load scenes, drive input, step time and check objects,
// fields, logs and problems; modules add their own commands (render_console.h, audio_console.h, ...).
// Public headers: console.h, console_json.h, console_variables.h, field_access.h, field_path.h,
// script_lexer.h, target_resolver.h, value_compare.h; headers
// in internal/ are the module's own. Modules it may use: engine/modules.txt.
//
// The automation console: runs a script of commands against a world, with nothing advancing between
// commands except through `frames`, `seconds` and `until`. The commands are handlers in a table, so an
// engine facility (the renderer, audio, the ad layer, ...) adds its own commands, `print` subjects and
// `expect` subjects when it is set up, replacing the "not available in this build" placeholders.
//
// Exit status of a run: 0 when every expectation held; 1 at the first one that did not (line, expected
// and actual on the error stream); 2 at a script error (unknown command, target or field, a bad value).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/status.h"
#include "engine/console/console_variables.h"
#include "engine/console/script_lexer.h"
#include "engine/console/target_resolver.h"

namespace fd {

class AssetRegistry;
class FieldAccess;
class Store;
class World;
struct RefReader;
struct RefWriter;
struct ValueType;

// How one command or condition ended.
struct Outcome {
  enum class Kind {
    Done,        // a command did its work; a condition held
    Failed,      // a condition did not hold: expected and actual say how
    Unresolved,  // a target named nothing now; an error for most commands, "not yet" for `until`
    Error,       // a script error
  };
  Kind kind = Kind::Done;
  std::string message;   // Unresolved, Error: why
  std::string expected;  // Failed
  std::string actual;    // Failed

  static Outcome done() { return {}; }
  static Outcome failed(std::string expected, std::string actual) {
    return {Kind::Failed, {}, std::move(expected), std::move(actual)};
  }
  static Outcome error(std::string message) { return {Kind::Error, std::move(message), {}, {}}; }
  static Outcome unresolved(std::string message) { return {Kind::Unresolved, std::move(message), {}, {}}; }
  static Outcome from(const Status& status) { return status ? done() : error(status.message()); }
  bool is_done() const { return kind == Kind::Done; }
};

struct ConsoleOptions {
  float dt = 1.0f / 60.0f;             // seconds of each frame
  std::string script_name = "script";  // for messages: "<name>:<line>: ..."
  // Asset names written by `set` are checked against it; null takes any name.
  const AssetRegistry* assets = nullptr;
  // Wall-clock seconds one `until` may run before it gives up, whatever its `within` allows: a
  // headless run must not spin for hours on a condition that never comes. Ten minutes is far more
  // than any test of the game takes, and short enough that a stuck run is noticed.
  double until_wall_seconds = 600;
};

class Console {
 public:
  using Args = std::span<const Token>;
  // A command gets the tokens after its name; a print or expect subject the tokens after the subject.
  using Command = std::function<Outcome(Console&, Args)>;
  // Writes one JSON value as text into `json`.
  using Print = std::function<Outcome(Console&, Args, std::string& json)>;
  using Condition = std::function<Outcome(Console&, Args)>;

  // Output of `print` goes to `out`, reports to `err`. Store commands use the world's store.
  Console(World& world, std::ostream& out, std::ostream& err, ConsoleOptions options = {});
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs a whole script; returns the exit status.
  int run(std::string_view script);
  // Runs a script as it arrives, each line as soon as it is read (standard input, a pipe that may
  // never end); returns the exit status. Unknown commands are found when their line comes.
  int run(std::istream& script);

  // Lines longer than this are refused (a stream without newlines must not fill the memory).
  static constexpr std::size_t kMaxLineBytes = 1 << 20;

  // ---- the tables; a later entry of a name replaces the earlier one ----
  void add_command(std::string name, Command command);
  void add_print(std::string subject, Print print);      // print SUBJECT ...
  void add_condition(std::string subject, Condition c);  // expect SUBJECT ... (and until)
  // Facilities that record since the start (sounds played, links opened, ...) clear with `log clear`.
  void add_log_clear(std::function<void()> clear);
  // The answer of a command whose facility this build lacks: "<what>: not available in this build: <why>".
  static Outcome unavailable(std::string_view what, std::string_view why);

  // ---- for the handlers ----
  World& world() { return world_; }
  Store& store();
  float dt() const { return options_.dt; }
  double until_wall_seconds() const { return options_.until_wall_seconds; }
  ConsoleVariables& variables() { return variables_; }
  const RefReader& ref_reader() const { return *reader_; }
  const RefWriter& ref_writer() const { return *writer_; }

  // Writes one line of output.
  void print_line(std::string_view text);
  TargetResult resolve(const Token& target) const;
  // The object a target names, or an Unresolved / Error outcome saying why not.
  Outcome resolve(const Token& target, SceneObject*& out) const;
  // The field a path names on the object a target names.
  Outcome field(const Token& target, const Token& path, FieldAccess& out) const;
  // The token's text with every $NAME of a `let` replaced by its value's text (strings without quotes).
  std::string expand(const Token& token) const;
  // The JSON text a value token stands for. A token that is $NAME is that value; a token that is no
  // JSON is a string; for a string-like `expected` type a quoted token is its text as written.
  Outcome value_json(const Token& token, const ValueType* expected, std::string& out) const;
  // A number token (or $NAME holding one).
  Outcome number(const Token& token, double& out) const;
  // Frames for `seconds S`: ceil(S / dt), forgiving float rounding (1 s at dt 0.02 is 50 frames).
  uint64_t frames_for(double seconds) const;
  void advance(uint64_t frames);
  // Evaluates an expect condition (the tokens after `expect`).
  Outcome evaluate(Args condition);
  // The JSON text `print` writes for the tokens after `print`.
  Outcome print(Args what, std::string& json);
  // Clears the informational log and runs the log-clear hooks.
  void clear_logs();
  // `expect problem` and `expect noproblem` look at the problems reported after this mark (a
  // Problems::count()): 0 at the start of the run, so the start scene's load counts; `load` moves it to
  // just before its scene loads, and a problem check that holds moves it past what it saw.
  std::size_t problem_mark() const { return problem_mark_; }
  void set_problem_mark(std::size_t mark) { problem_mark_ = mark; }

 private:
  Outcome run_line(const ScriptLine& line);
  void report(const ScriptLine& line, const Outcome& outcome);

  World& world_;
  std::ostream& out_;
  std::ostream& err_;
  ConsoleOptions options_;
  ConsoleVariables variables_;
  std::unique_ptr<RefReader> reader_;
  std::unique_ptr<RefWriter> writer_;
  std::unordered_map<std::string, Command> commands_;
  std::unordered_map<std::string, Print> prints_;
  std::unordered_map<std::string, Condition> conditions_;
  std::vector<std::function<void()>> log_clears_;
  std::size_t problem_mark_ = 0;
};

}  // namespace fd

#pragma once
// The one channel for problems: authored data the game cannot use (a reference to nothing, an index
// past a list, a missing picture) and expected operations that failed (a store write, a scene load).
// Each problem is one line of text. The app points the sink at standard error with the "familydays: "
// prefix; tests and the console read the lines back. Programmer errors are asserts, not problems, and
// an operation whose caller can act on a failure returns a Status instead of (or as well as) reporting.
//
// From a component, use Component::report_problem (it names the object and the class, once per text),
// or FD_CHECK_OR_REPORT below.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fd {

class Problems {
 public:
  using Sink = std::function<void(const std::string& line)>;

  Problems();

  // Reports a problem: the sink gets the line, and it is kept for read-back.
  void report(std::string line);
  // Reports the line only the first time it is reported for this key (any stable address: the
  // component, the asset). True when it was reported now.
  bool report_once(const void* key, std::string line);
  // Forgets the lines reported once for this key (a component that goes), so a new object at the
  // same address reports its own problems.
  void forget(const void* key);

  // Replaces where lines go. An empty sink keeps the lines for read-back only (tests that expect
  // problems and do not want them on the terminal).
  void set_sink(Sink sink) { sink_ = std::move(sink); }
  // The default sink: standard error, each line prefixed "familydays: ".
  static Sink standard_error();
  // The same onto another stream (the app's error stream); the stream must outlive the sink.
  static Sink to_stream(std::ostream& out);

  // The lines reported so far, oldest first (at most kKept; the oldest go first).
  const std::vector<std::string>& lines() const { return lines_; }
  // True when a kept line contains `text`.
  bool contains(std::string_view text) const;
  // How many problems were reported since the start, kept or not (clear() does not undo it): a mark
  // to read back later what came after it.
  std::size_t count() const { return count_; }
  // The kept lines reported after the first `mark` problems, oldest first.
  std::vector<std::string> since(std::size_t mark) const;
  void clear() { lines_.clear(); }

  static constexpr std::size_t kKept = 1000;

 private:
  Sink sink_;
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
  std::set<std::pair<const void*, std::string>> once_;
};

}  // namespace fd

// In a member function of a component: when `cond` is false, reports `text` (a std::string or a
// string literal, saying what is wrong and what the author should change) once for this component and
// returns the remaining arguments (nothing for a void function).
//   FD_CHECK_OR_REPORT(index < size, "Player has no entry " + std::to_string(index) +
//                      "; give the list one entry per family member");
#define FD_CHECK_OR_REPORT(cond, text, ...) \
  do {                                      \
    if (!(cond)) {                          \
      this->report_problem(text);           \
      return __VA_ARGS__;                   \
    }                                       \
  } while (0)

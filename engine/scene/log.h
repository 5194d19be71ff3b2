#pragma once
// The informational log: the fixed lines the game writes ("Level is Locked", ...). The console reads
// them back; windowed runs also echo them to standard output.
#include <functional>
#include <string>
#include <vector>

namespace fd {

class Log {
 public:
  void info(std::string line);
  // The lines written so far, oldest first: at most kKept, the oldest half going first when full, so
  // that hours of play hold a bounded log.
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }
  void set_echo(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

  static constexpr std::size_t kKept = 1000;

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
};

}  // namespace fd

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
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }
  void set_echo(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
};

}  // namespace fd

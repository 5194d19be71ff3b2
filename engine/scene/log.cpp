/*
 * Echoes each line before storing it; when 1000 are held, the first 500 go, leaving 501 after the
 * append.
 */
#include "engine/scene/log.h"

#include <algorithm>

namespace fd {

void Log::info(std::string line) {
  if (echo_) echo_(line);
  if (lines_.size() >= kKept) lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
  lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace fd

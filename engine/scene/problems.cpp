/*
 * Passes each problem line to the sink, then keeps it in a bounded list, with a running count that
 * callers can use as a mark for since().
 */
#include "engine/scene/problems.h"

#include <algorithm>
#include <iostream>

namespace fd {

Problems::Problems() : sink_(standard_error()) {}

Problems::Sink Problems::standard_error() { return to_stream(std::cerr); }

Problems::Sink Problems::to_stream(std::ostream& out) {
  // The sink holds the stream by reference, so the stream must outlive it.
  return [&out](const std::string& line) { out << "familydays: " << line << "\n"; };
}

void Problems::report(std::string line) {
  if (sink_) sink_(line);
  if (lines_.size() >= kKept) lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
  lines_.push_back(std::move(line));
  ++count_;
}

bool Problems::report_once(const void* key, std::string line) {
  // The set stores its own copy of the line, so the original can still be moved into report().
  if (!once_.emplace(key, line).second) return false;
  report(std::move(line));
  return true;
}

void Problems::forget(const void* key) {
  // The empty string sorts before any other, so this lands on the key's first entry.
  auto it = once_.lower_bound({key, std::string()});
  while (it != once_.end() && it->first == key) it = once_.erase(it);
}

std::vector<std::string> Problems::since(std::size_t mark) const {
  // With a count of 8 and a mark of 5 the last 3 lines are returned, or fewer if some have been
  // dropped.
  std::size_t after = count_ > mark ? count_ - mark : 0;
  std::size_t kept = std::min(after, lines_.size());
  return {lines_.end() - long(kept), lines_.end()};
}

bool Problems::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace fd

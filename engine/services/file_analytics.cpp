/*
 * Appends accepted events to a text file and keeps a bounded copy in memory. The dependency check
 * runs on its own thread with its own copy of the path, while log_event works on the caller's
 * thread and does not wait for the check's answer. Problems go through one report function, which
 * drops them when no sink is set.
 */
#include "engine/services/file_analytics.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fd {
namespace {

std::string utc_now() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Whether the events file can take lines: its folder made if need be, the file opened for appending.
DependencyStatus check_file(const std::string& path) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder; skipping the call leaves ec clear, so the check goes on
  // to the file.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return ec == std::errc::permission_denied ? DependencyStatus::UnavailablePermission : DependencyStatus::UnavailableOther;
  // Cleared so that the value read after a failed open does not come from an earlier call.
  errno = 0;
  // Append mode creates a missing file and leaves the lines of an existing one alone.
  std::ofstream probe(path, std::ios::app);
  if (probe) return DependencyStatus::Available;
  return errno == EACCES || errno == EROFS ? DependencyStatus::UnavailablePermission : DependencyStatus::UnavailableOther;
}

}  // namespace

const char* dependency_status_name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

bool is_event_name(std::string_view name) {
  // The cast matters: a negative char passed to isalpha is undefined behaviour.
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

FileAnalytics::FileAnalytics(FileAnalyticsOptions options) : options_(std::move(options)) {}

// Destroying a std::thread that is still joinable ends the program, so the check is joined first.
FileAnalytics::~FileAnalytics() { wait_for_check(); }

void FileAnalytics::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
  wait_for_check();  // one check at a time
  // done runs on this thread, so it must not start another check or wait for this one: the thread
  // would be joining itself.
  check_ = std::thread([path = options_.path, done = std::move(done)] {
    DependencyStatus status = check_file(path);
    if (done) done(status);
  });
}

void FileAnalytics::wait_for_check() {
  if (check_.joinable()) check_.join();
}

void FileAnalytics::log_event(std::string_view name) {
  if (!is_event_name(name)) {
    report("analytics event refused (1 to 40 letters, digits and _, starting with a letter): \"" + std::string(name) + "\"");
    return;
  }
  // With 1000 events kept, the next one first drops the oldest 500 and leaves 501. Dropping half
  // at a time means the remaining names are not shifted on every event.
  if (events_.size() >= kKeptEvents) events_.erase(events_.begin(), events_.begin() + kKeptEvents / 2);
  events_.emplace_back(name);
  std::ofstream file(options_.path, std::ios::app);
  if (file) file << utc_now() << ' ' << name << '\n';
  if (file.good()) {
    write_failed_ = false;
    return;
  }
  // Only the first failure in a row is reported; the flag is cleared by the next write that
  // succeeds.
  if (!write_failed_) report("cannot write analytics events to " + options_.path + ": " + std::strerror(errno));
  write_failed_ = true;
}

void FileAnalytics::report(const std::string& line) const {
  if (options_.report) options_.report(line);
}

}  // namespace fd

#pragma once
// The analytics layer of this build: every event is appended as one line "<UTC time> <name>" to a
// file in the player's data directory (beside the store), e.g. "2026-12-23T10:04:05Z level_up3".
// The dependency check runs on a thread of its own and asks whether that file can be written; it
// answers Available, or UnavailablePermission / UnavailableOther with the reason reported.
//
// Events are logged whatever the check said: one the file cannot take is reported and still kept in
// memory, so the console can tell what the game sent. Event names are the service's kind: 1 to 40
// letters, digits and underscores, starting with a letter; another name is reported and not logged.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/problems.h"
#include "engine/services/analytics_sdk.h"

namespace fd {

bool is_event_name(std::string_view name);

struct FileAnalyticsOptions {
  std::string path;  // the events file
  // Where problems go (a file that cannot be written, a refused name); the app points it at the
  // world's problems. Empty: they are dropped.
  Problems::Sink report = Problems::standard_error();
};

class FileAnalytics : public AnalyticsSdk {
 public:
  explicit FileAnalytics(FileAnalyticsOptions options);
  ~FileAnalytics() override;  // waits for a check still running

  void check_and_fix_dependencies(std::function<void(DependencyStatus)> done) override;
  void default_app_instance() override { instance_ = true; }
  void log_event(std::string_view name) override;
  std::string_view level_up_event_name() const override { return kLevelUpEventName; }

  // Blocks until the last check has answered (tests and tools).
  void wait_for_check();
  bool instance_obtained() const { return instance_; }
  // Events logged since the start or the last clear, in order: the last kKeptEvents at most (the
  // oldest half goes when full; the file keeps them all), so that a long session holds a bounded list.
  const std::vector<std::string>& events() const { return events_; }
  static constexpr std::size_t kKeptEvents = 1000;
  void clear_events() { events_.clear(); }
  const std::string& path() const { return options_.path; }

 private:
  void report(const std::string& line) const;

  FileAnalyticsOptions options_;
  std::thread check_;
  std::atomic<bool> instance_{false};
  std::vector<std::string> events_;
  // A file that cannot be written is reported once per run of failed writes; later lines try again
  // quietly, and a write that works again ends the run.
  bool write_failed_ = false;
};

}  // namespace fd

#pragma once
// The application's standing with its host: internet reachability, foreground, the wall clock, a quit
// request and whether developer keys act. Headless runs start offline; --online/--offline and the
// console change it.
#include <chrono>

namespace fd {

class AppState {
 public:
  bool online() const { return online_; }
  void set_online(bool online) { online_ = online; }

  bool foreground() const { return foreground_; }
  void set_foreground(bool foreground) { foreground_ = foreground; }

  // Wall-clock time, movable forward for tests of expiry times.
  std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now() + offset_; }
  void advance_clock(std::chrono::seconds by) { offset_ += by; }

  // Developer keys (level skip, progress wipe, ...) act only when this is on: --dev or the console's
  // `dev on`. Every player of a desktop build has a keyboard, so they are off by default.
  bool dev_keys() const { return dev_keys_; }
  void set_dev_keys(bool on) { dev_keys_ = on; }

  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  bool online_ = false;
  bool foreground_ = true;
  bool quit_requested_ = false;
  bool dev_keys_ = false;
  std::chrono::system_clock::duration offset_{};
};

}  // namespace fd

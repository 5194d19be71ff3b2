#pragma once
// The application's standing with its host: internet reachability, foreground, the wall clock, a quit
// request, whether developer keys act, and the links the game opens. Headless runs start offline;
// --online/--offline and the console change it (reachability.h gives the flag a run starts with).
#include <chrono>
#include <string_view>

#include "engine/scene/links.h"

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
  // For a host that starts the game again in the same process instead of exiting (the monkey).
  void withdraw_quit() { quit_requested_ = false; }

  // Only market: and https: links; recorded, and opened only once the app has set the desktop's
  // handler.
  void open_link(std::string_view url) { links_.open(url); }
  Links& links() { return links_; }
  const Links& links() const { return links_; }

 private:
  bool online_ = false;
  bool foreground_ = true;
  bool quit_requested_ = false;
  bool dev_keys_ = false;
  std::chrono::system_clock::duration offset_{};
  Links links_;
};

}  // namespace fd

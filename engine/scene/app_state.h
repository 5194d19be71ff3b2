#pragma once
// The application's standing with its host: internet reachability, foreground, the wall clock, a quit
// request, whether developer keys act, and the links the game opens. Headless runs start offline;
// --online/--offline and the console change it (reachability.h gives the flag a run starts with).
#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/scene/links.h"
#include "engine/scene/player_settings.h"

namespace fd {

class AppState {
 public:
  bool online() const { return online_; }
  void set_online(bool online) { online_ = online; }

  bool foreground() const { return foreground_; }
  void set_foreground(bool foreground) { foreground_ = foreground; }

  // Whether the game's window has the keyboard focus. Losing it does not put the app in the
  // background (a desktop player clicks another window all the time, and coming back must not count
  // as reopening the app), but a scene that asks for it stands still meanwhile.
  bool focused() const { return focused_; }
  void set_focused(bool focused) { focused_ = focused; }
  bool away() const { return !foreground_ || !focused_; }

  // Set while a scene wants to stand still when the player is away (the play scene: a level must not
  // go on while its window is minimised or behind another one). Cleared when the scene goes.
  bool hold_when_away() const { return hold_when_away_; }
  void set_hold_when_away(bool hold) { hold_when_away_ = hold; }

  // A page of another app (a full-screen advertisement) lies over the game, as a phone puts one over
  // the app that asked for it: while it does the game's time stands still whatever its time scale, its
  // sounds pause, and its keys, buttons and axes read as released; only the page's own touches act.
  bool covered() const { return covered_; }
  void set_covered(bool covered) { covered_ = covered; }

  // Game time, sounds and controls wait: under a covering page, or while away from a scene that
  // holds then. Nothing is reset; everything goes on where it was when this clears.
  bool held() const { return covered_ || (hold_when_away_ && away()); }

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

  // The player's settings; every change through set_settings moves the revision on, and the app
  // applies them to the window, the mixer and the keys when it sees a new one.
  const PlayerSettings& settings() const { return settings_; }
  void set_settings(const PlayerSettings& s) {
    if (s == settings_) return;
    settings_ = s;
    ++settings_revision_;
  }
  uint64_t settings_revision() const { return settings_revision_; }

 private:
  bool online_ = false;
  bool foreground_ = true;
  bool focused_ = true;
  bool hold_when_away_ = false;
  bool covered_ = false;
  bool quit_requested_ = false;
  bool dev_keys_ = false;
  std::chrono::system_clock::duration offset_{};
  Links links_;
  PlayerSettings settings_;
  uint64_t settings_revision_ = 0;
};

}  // namespace fd

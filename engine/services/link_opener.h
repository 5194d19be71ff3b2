#pragma once
// The desktop's handler for the links the game opens (scene/links.h checks and records them): the
// link goes to the default application of its scheme through `xdg-open URL`, the URL as its single
// argument, never through a shell. A market: link opens only where a handler for
// x-scheme-handler/market is registered (most desktops have none).
//
//   LinkOpener desktop;
//   world.app().links().set_handler([&](const std::string& url) { return desktop.open(url); });
#include <string>
#include <vector>

#include "engine/scene/links.h"

namespace fd {

class LinkOpener {
 public:
  LinkOpener() = default;
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Opened when a handler was started; Logged when the desktop has none for the link.
  LinkOutcome open(const std::string& url);

  // Blocks until every handler started so far has exited (tests and tools; the game never waits).
  void wait_for_handlers();

 private:
  void reap_finished();

  std::vector<int> handlers_;  // started handlers not yet reaped
};

}  // namespace fd

#pragma once
// Opening links from the game ("rate us", "more games"). Only market: and https: links are accepted
// (link_check.h). On a desktop the link goes to the handler of its scheme: `xdg-open URL`, the URL as
// its single argument, never through a shell. A market: link opens only where a handler for
// x-scheme-handler/market is registered (most desktops have none); otherwise, and in headless runs
// and tests, the link is written to the log instead of being opened.
//
// Every link asked for is kept, so the console can check what the game tried to open.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

enum class LinkOutcome { Opened, Logged, Refused };

struct LinkRequest {
  std::string url;
  LinkOutcome outcome;
};

class LinkOpener {
 public:
  enum class Mode {
    RecordOnly,  // headless runs and tests (the default): nothing is started
    Desktop,     // xdg-open
  };

  LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  void set_mode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }
  // Where the lines about links go ("Link not opened (no handler): URL"): standard error unless set;
  // the world points its own at its problems.
  void set_log(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  LinkOutcome open(std::string_view url);

  // Every link asked for since the start or the last clear, refused ones too, in order.
  const std::vector<LinkRequest>& requests() const { return requests_; }
  // The game asked for this link and it was not refused (opened, or logged for want of a handler).
  bool asked_for(std::string_view url) const;
  void clear() { requests_.clear(); }

  // Blocks until every handler started so far has exited (tests and tools; the game never waits).
  void wait_for_handlers();

 private:
  LinkOutcome open_on_desktop(const std::string& url);
  void reap_finished();

  Mode mode_ = Mode::RecordOnly;
  std::function<void(const std::string&)> log_;
  std::vector<LinkRequest> requests_;
  std::vector<int> handlers_;  // started handlers not yet reaped
};

}  // namespace fd

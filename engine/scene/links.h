#pragma once
// The links the game asks to open ("rate us", "more games"). Only market: and https: links are
// accepted (link_check.h); an accepted link goes to the host's handler when the app has set one (the
// desktop's, in a windowed run), and is otherwise written to the log. Every link asked for is kept,
// so the console can check what the game tried to open.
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

class Links {
 public:
  // Opens a checked link on the host: Opened, or Logged when the host has no handler for it.
  using Handler = std::function<LinkOutcome(const std::string& url)>;

  Links();
  Links(const Links&) = delete;
  Links& operator=(const Links&) = delete;

  // No handler (the default, for headless runs and tests): links are recorded and logged only.
  void set_handler(Handler handler) { handler_ = std::move(handler); }
  bool has_handler() const { return bool(handler_); }
  // Where the lines about links go ("Link not opened (no handler): URL"); standard error unless set.
  void set_log(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  LinkOutcome open(std::string_view url);

  // Every link asked for since the start or the last clear, refused ones too, in order.
  const std::vector<LinkRequest>& requests() const { return requests_; }
  // The game asked for this link and it was not refused (opened, or logged for want of a handler).
  bool asked_for(std::string_view url) const;
  void clear() { requests_.clear(); }

 private:
  Handler handler_;
  std::function<void(const std::string&)> log_;
  std::vector<LinkRequest> requests_;
};

}  // namespace fd

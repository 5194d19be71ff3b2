#include "engine/services/link_opener.h"

#include <errno.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/scene/problems.h"
#include "engine/services/link_check.h"
#include "engine/services/program_launch.h"

namespace fd {
namespace {

// The desktop's default application for the link's scheme, by xdg-mime; empty when none is set.
std::string scheme_handler(std::string_view scheme) {
  std::string output;
  int code = 0;
  Status st = run_program({"xdg-mime", "query", "default", "x-scheme-handler/" + std::string(scheme)}, &output, &code);
  if (!st || code != 0) return {};
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

}  // namespace

LinkOpener::LinkOpener() : log_(Problems::standard_error()) {}

LinkOutcome LinkOpener::open(std::string_view url) {
  reap_finished();
  std::string link(url);
  LinkOutcome outcome;
  if (Status st = check_link(link); !st) {
    log_("Link refused (" + st.message() + "): " + printable_link(link));
    outcome = LinkOutcome::Refused;
  } else if (mode_ == Mode::RecordOnly) {
    log_("Link not opened (headless): " + link);
    outcome = LinkOutcome::Logged;
  } else {
    outcome = open_on_desktop(link);
  }
  requests_.push_back({std::move(link), outcome});
  return outcome;
}

LinkOutcome LinkOpener::open_on_desktop(const std::string& url) {
  // xdg-open hands a market: link to a browser when no handler is registered, which shows an error
  // page; asking first keeps such links in the log.
  if (url.starts_with("market:") && scheme_handler("market").empty()) {
    log_("Link not opened (no handler): " + url);
    return LinkOutcome::Logged;
  }
  int pid = 0;
  if (!start_program({"xdg-open", url}, &pid)) {  // no xdg-open on this host
    log_("Link not opened (no handler): " + url);
    return LinkOutcome::Logged;
  }
  handlers_.push_back(pid);
  return LinkOutcome::Opened;
}

bool LinkOpener::asked_for(std::string_view url) const {
  return std::any_of(requests_.begin(), requests_.end(),
                     [&](const LinkRequest& r) { return r.url == url && r.outcome != LinkOutcome::Refused; });
}

void LinkOpener::reap_finished() {
  std::erase_if(handlers_, [](int pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void LinkOpener::wait_for_handlers() {
  for (int pid : handlers_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  handlers_.clear();
}

}  // namespace fd

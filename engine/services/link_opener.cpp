#include "engine/services/link_opener.h"

#include <errno.h>
#include <sys/wait.h>

#include <string_view>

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

LinkOutcome LinkOpener::open(const std::string& url) {
  reap_finished();
  // xdg-open hands a market: link to a browser when no handler is registered, which shows an error
  // page; asking first keeps such links in the log.
  if (url.starts_with("market:") && scheme_handler("market").empty()) return LinkOutcome::Logged;
  int pid = 0;
  if (!start_program({"xdg-open", url}, &pid)) return LinkOutcome::Logged;  // no xdg-open on this host
  handlers_.push_back(pid);
  return LinkOutcome::Opened;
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

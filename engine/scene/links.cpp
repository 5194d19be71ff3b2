/*
 * Runs each requested link through check_link(), then the handler if one is set, and records the
 * result whatever it was. A refused link never reaches the handler, and its log line goes through
 * printable_link() because it may hold control bytes.
 */
#include "engine/scene/links.h"

#include <algorithm>
#include <iostream>

#include "engine/scene/link_check.h"
#include "engine/scene/problems.h"

namespace fd {

Links::Links() : log_(Problems::standard_error()) {}

LinkOutcome Links::open(std::string_view url) {
  std::string link(url);
  LinkOutcome outcome;
  if (Status st = check_link(link); !st) {
    log_("Link refused (" + st.message() + "): " + printable_link(link));
    outcome = LinkOutcome::Refused;
  } else if (!handler_) {
    log_("Link not opened (headless): " + link);
    outcome = LinkOutcome::Logged;
  } else {
    outcome = handler_(link);
    // Any answer but Opened is recorded as Logged, so Refused in the records comes only from the
    // check.
    if (outcome != LinkOutcome::Opened) {
      log_("Link not opened (no handler): " + link);
      outcome = LinkOutcome::Logged;
    }
  }
  requests_.push_back({std::move(link), outcome});
  return outcome;
}

bool Links::asked_for(std::string_view url) const {
  return std::any_of(requests_.begin(), requests_.end(),
                     [&](const LinkRequest& r) { return r.url == url && r.outcome != LinkOutcome::Refused; });
}

}  // namespace fd

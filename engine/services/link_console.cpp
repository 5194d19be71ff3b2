/*
 * Checks the world's record of requested links for a URL, or for its absence, and on failure lists
 * what was asked for with each outcome. Both conditions share one function, and log clear empties
 * the record they read.
 */
#include "engine/services/link_console.h"

#include "engine/console/console.h"
#include "engine/console/console_json.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

using nlohmann::json;

const char* outcome_name(LinkOutcome o) {
  switch (o) {
    case LinkOutcome::Opened: return "opened";
    case LinkOutcome::Logged: return "logged";
    case LinkOutcome::Refused: return "refused";
  }
  return "?";
}

Outcome link_condition(Console& c, Console::Args a, bool want) {
  if (a.size() != 1) return Outcome::error(want ? "usage: expect link \"url\"" : "usage: expect nolink \"url\"");
  const Links& links = c.world().app().links();
  std::string url = c.expand(a[0]);
  // asked_for passes over refused requests, so a refused URL satisfies "nolink" and fails "link".
  // It still appears in the list below, marked "refused", which explains such a failure.
  if (links.asked_for(url) == want) return Outcome::done();
  json asked = json::array();
  // The whole record is listed, in the order of the requests.
  for (const LinkRequest& r : links.requests()) asked.push_back({{"url", r.url}, {"outcome", outcome_name(r.outcome)}});
  return Outcome::failed(std::string(want ? "the link " : "not the link ") + to_json_line(json(url)),
                         "links since the start or the last log clear: " + to_json_line(asked));
}

}  // namespace

void add_link_console_commands(Console& console) {
  console.add_condition("link", [](Console& c, Console::Args a) { return link_condition(c, a, true); });
  console.add_condition("nolink", [](Console& c, Console::Args a) { return link_condition(c, a, false); });
  console.add_log_clear([&console] { console.world().app().links().clear(); });
}

}  // namespace fd

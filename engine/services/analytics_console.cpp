/*
 * Tests the analytics layer's in-memory list of events for a name, or for its absence. Both
 * conditions share one function, told apart by the wanted result, and the log-clear hook empties
 * the same list.
 */
#include "engine/services/analytics_console.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/console/console_json.h"
#include "engine/scene/world.h"
#include "engine/services/file_analytics.h"

namespace fd {
namespace {

Outcome event_condition(Console& c, Console::Args a, bool want) {
  // "event" needs exactly one name and "noevent" takes none or one, so the empty case further down
  // is reached only for "noevent".
  if (a.size() > 1 || (want && a.size() != 1)) {
    return Outcome::error(want ? "usage: expect event \"name\"" : "usage: expect noevent [\"name\"]");
  }
  auto* analytics = c.world().system<FileAnalytics>();
  if (!analytics) return Console::unavailable(want ? "expect event" : "expect noevent", "this run has no analytics layer");
  const std::vector<std::string>& events = analytics->events();
  std::string logged = "events since the start or the last log clear: " + to_json_line(nlohmann::json(events));
  if (a.empty()) {
    if (events.empty()) return Outcome::done();
    return Outcome::failed("no event", logged);
  }
  std::string name = c.expand(a[0]);
  // The list is bounded: a name dropped from a full list no longer counts as seen.
  bool seen = std::find(events.begin(), events.end(), name) != events.end();
  if (seen == want) return Outcome::done();
  return Outcome::failed(std::string(want ? "the event " : "not the event ") + to_json_line(nlohmann::json(name)), logged);
}

}  // namespace

void add_analytics_console_commands(Console& console) {
  console.add_condition("event", [](Console& c, Console::Args a) { return event_condition(c, a, true); });
  console.add_condition("noevent", [](Console& c, Console::Args a) { return event_condition(c, a, false); });
  console.add_log_clear([&console] {
    // Looked up at each clear, so a world without the layer is left alone.
    if (auto* analytics = console.world().system<FileAnalytics>()) analytics->clear_events();
  });
}

}  // namespace fd

#pragma once
// The console's analytics conditions, added when the app sets up the analytics layer (they replace
// the "not available" placeholders):
//   expect event "name"     that event was logged since the start or the last `log clear`
//   expect noevent "name"   it was not; `expect noevent` alone: no event at all
// `log clear` clears the record of events (not the events file).
namespace fd {

class Console;

void add_analytics_console_commands(Console& console);

}  // namespace fd

#pragma once
// The console's link conditions, added when the app's services are set up (they replace the "not
// available" placeholders):
//   expect link "url"     the game asked for that link since the start or the last `log clear` and it
//                         was not refused (opened, or logged in a headless run); `expect nolink "url"`
// `log clear` clears the record of links too.
namespace fd {

class Console;

void add_link_console_commands(Console& console);

}  // namespace fd

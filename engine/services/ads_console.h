#pragma once
// The console's view of the local ad network, added when the app sets the network up (it replaces
// the "not available" placeholders):
//   print ads                                  every banner view and full-screen advertisement, and
//                                              what is on screen, as one line of JSON
//   expect ad VIEW visible|hidden|absent       VIEW small (320 x 50), loading (300 x 250 top right),
//                                              success (300 x 250 top left), interstitial, appopen
// A banner is visible when it is shown and its advertisement has arrived, hidden when its view
// exists but is not on screen, absent when no view of it exists. A full-screen advertisement is
// visible while its page is up, hidden while one is loaded and can still be shown, else absent.
namespace fd {

class Console;

void add_ads_console_commands(Console& console);

}  // namespace fd

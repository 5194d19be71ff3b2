#pragma once
// One run of the executable: from the parsed command line to an exit status. It sets up the component
// classes, the assets, the player's store and the world, loads the start scene, and then checks the
// scene files, plays a console script, or plays the start scene headless.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace fd {

// Seconds of game time that a headless run without a script plays before it exits.
inline constexpr double kHeadlessRunSeconds = 10.0;

// `in` is the script when --script is "-". Exit status: 0 done, 1 a failed expectation or a problem of
// the machine (no store, a bad scene file), 2 a bad option value or a script error.
int run_game(const CommandLine& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace fd

#pragma once
// The bot's run of a list of levels: each level entered as the level selection's button enters it
// (the chosen level in the store, then the loader), played by the AutoplayBot until the success
// panel shows, the failure panel shows, or the bot is stuck; one line per level on `out`.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fd {

class World;

struct AutoplayLevelResult {
  int level = 0;
  bool won = false;
  double seconds = 0;   // seconds of play in the play scene (frame times as the game counts them,
                        // before the time scale), from its load to the outcome panel
  std::string trouble;  // why it was not won: lost, or where the bot got stuck
};

struct AutoplayRunOptions {
  std::optional<std::string> screens;  // folder for a picture of each success panel
  double level_limit = 600;            // game seconds a level may take at most
};

// Advances the world by one frame of `dt` game seconds (the host's loop: events, the frame, the
// picture); false stops the run (the window closed).
using AutoplayFrame = std::function<bool(float dt)>;

// The line printed for one level.
std::string describe(const AutoplayLevelResult& result);

// Plays the levels in order. `dt` is the frame time the bot plans with. Exit status 0 when every
// level was won, 1 otherwise.
int play_autoplay(World& world, const std::vector<int>& levels, float dt, const AutoplayRunOptions& options,
                  const AutoplayFrame& frame, std::ostream& out);

}  // namespace fd

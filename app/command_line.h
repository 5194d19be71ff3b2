#pragma once
// The options of the familydays executable. Parsing only reads the text; the run checks what needs
// the machine (the assets folder, the script file, the store).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace fd {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool check_scenes = false;
  bool dev = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> store;   // the store file; the player's data folder when unset
  std::optional<std::string> scene;   // the scene to start in; the splash when unset
  std::optional<std::string> assets;  // the assets folder; FAMILYDAYS_ASSETS or the built-in one when unset
  uint64_t seed = 5489u;
  std::optional<bool> online;         // unset: offline (the headless default)
  float dt = 1.0f / 60.0f;            // seconds per frame of a headless run
  // --autoplay: the levels the bot plays, in order (every level when the option has no list).
  std::optional<std::vector<int>> autoplay;
  std::optional<std::string> screens;  // --screens: a folder for a picture of each success panel
};

// Levels are numbered 0..kLastLevel.
inline constexpr int kLastLevel = 19;

// A list of levels such as "0-19", "3,5" or "0-2,7": ranges and single levels, each within
// 0..kLastLevel, in the order written.
Status parse_level_list(const std::string& text, std::vector<int>& out);

// `args` without the program name. Errors name the option and what it expects.
Status parse_command_line(const std::vector<std::string>& args, CommandLine& out);

// The --help text.
std::string usage_text();

}  // namespace fd

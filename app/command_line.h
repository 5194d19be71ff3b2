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
  std::optional<double> monkey;       // seconds of real time for the monkey (random input); implies headless
};

// `args` without the program name. Errors name the option and what it expects.
Status parse_command_line(const std::vector<std::string>& args, CommandLine& out);

// The --help text.
std::string usage_text();

}  // namespace fd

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
  bool first_frame_time = false;  // print when the first frame was shown, then quit
  std::optional<std::string> bake_navigation;  // the folder to bake every scene's navigation into, then exit
  uint64_t seed = 5489u;
  std::optional<bool> online;         // unset: offline (the headless default)
  float dt = 1.0f / 60.0f;            // seconds per frame of a headless run
  // The window and its measurement.
  bool window = false;                 // --script in a real window
  bool fps = false;                    // the frame-rate readout from the start
  bool vsync = true;
  float max_fps = -1;                  // the limiter when vsync is off or absent; 0 none, below 0 the display's rate
  float render_scale = 0;              // of the 3D view; 0 by the device
  int cheap_shading = -1;              // --shading: 1 cheap, 0 full, below 0 by the device
  std::optional<std::string> frame_log;  // one line per frame shown
  std::optional<std::vector<int>> bench_window;  // the levels of the windowed benchmark
  // --autoplay: the levels the bot plays, in order (every level when the option has no list).
  std::optional<std::vector<int>> autoplay;
  std::optional<std::string> screens;  // --screens: a folder for a picture of each success panel
  // --rounds: with --autoplay, the levels played that many times in one process as a soak: the
  // resident memory after each round, and a failure on growth or on any reported problem.
  std::optional<int> rounds;
  std::optional<double> monkey;       // seconds of real time for the monkey (random input); implies headless
};

// Levels are numbered 0..kLastLevel.
inline constexpr int kLastLevel = 19;

// "3", "0,5,9", "0-19", "0-4,9": the levels from 0 to last_level, in the order given (the windowed
// benchmark's form; its errors name --bench-window).
Status parse_level_list(const std::string& text, int last_level, std::vector<int>& out);
// The same for --autoplay: ranges and single levels within 0..kLastLevel, in the order written.
Status parse_level_list(const std::string& text, std::vector<int>& out);

// `args` without the program name. Errors name the option and what it expects.
Status parse_command_line(const std::vector<std::string>& args, CommandLine& out);

// The --help text.
std::string usage_text();

}  // namespace fd

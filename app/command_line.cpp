/*
 * Turns the argument words into a CommandLine, or into an error Status at the first thing that
 * does not fit. parse_command_line splits off an inline value, finds the option in one chain of
 * comparisons and hands number and level texts to small parsers that check syntax and range. Rules
 * between options are checked after the loop, once all words have been read, so the order in which
 * options are given does not matter to them.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "engine/scene/frame_time.h"

namespace fd {
namespace {

Status bad_value(const std::string& option, const std::string& value, const std::string& expected) {
  return Status::error("option " + option + " expects " + expected + ", not \"" + value + "\"");
}

// from_chars accepts no leading space or plus sign, and no minus for an unsigned type; too large a
// number comes back as an error in ec. It stops quietly at the first character that does not
// belong, so "12x" is caught only by comparing end with the end of the text. By then out may
// already hold 12, so callers must go by the Status.
Status parse_seed(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    return bad_value("--seed", text, "a whole number from 0 to 18446744073709551615");
  }
  return Status::ok();
}

// from_chars also reads "inf" and "nan" as doubles. The isfinite test is needed for nan, which
// would slip through both range comparisons because each is false for it.
Status parse_dt(const std::string& text, float& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Frames longer than the host's clamp would be cut short silently, so they are refused here.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > double(FrameTime::kMaxFrameTime)) {
    return bad_value("--dt", text, "seconds per frame, more than 0 and at most 0.1");
  }
  out = float(value);
  return Status::ok();
}

// A number within [low, high], or above `low` when `above_low`; `expected` says so in the error.
Status parse_bounded(const std::string& option, const std::string& text, float low, float high, bool above_low,
                     const char* expected, float& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The upper end is always allowed; above_low decides about the lower one. With the range 0 to 1
  // and above_low set, --render-scale refuses 0, while --max-fps passes false and accepts 0 as its
  // "no limit".
  bool ok = !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
            value <= double(high) && (above_low ? value > double(low) : value >= double(low));
  if (!ok) return bad_value(option, text, expected);
  out = float(value);
  return Status::ok();
}

// The message leaves out the option's name because the list parser for --autoplay wraps it in its
// own. A minus sign is read as part of the number, so "-1" parses and is then refused by the range
// test.
Status parse_level(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || out < 0 || out > kLastLevel) {
    return Status::error("\"" + text + "\" is no level (0 to " + std::to_string(kLastLevel) + ")");
  }
  return Status::ok();
}

Status parse_monkey(const std::string& text, std::optional<double>& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A week is far beyond any soak; the bound keeps the deadline's arithmetic in range.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > 604800) {
    return bad_value("--monkey", text, "seconds of real time, more than 0 and at most 604800");
  }
  // Written only after the checks, so a refused text leaves the optional as it was.
  out = value;
  return Status::ok();
}

// A thousand rounds of twenty levels is days of play; more is a typing slip.
Status parse_rounds(const std::string& text, std::optional<int>& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000) {
    return bad_value("--rounds", text, "a whole number of rounds from 1 to 1000");
  }
  out = value;
  return Status::ok();
}

}  // namespace

// Reads the list for --bench-window by moving one pointer through the text; the two-argument
// overload below serves --autoplay. "0,5-7" gives 0, 5, 6, 7. Order and duplicates are kept, so
// "3,3" yields level 3 twice. After an error, out may hold the levels read so far.
Status parse_level_list(const std::string& text, int last_level, std::vector<int>& out) {
  out.clear();
  auto bad = [&] {
    return Status::error("--bench-window expects levels like 3, 0,5,9 or 0-19 (0 to " + std::to_string(last_level) +
                         "), not \"" + text + "\"");
  };
  // Moves p past the digits only on success. from_chars would take "-3" as a number, so the test
  // for n below 0 is what refuses a leading minus.
  auto number = [&](const char*& p, const char* end, int& n) {
    auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc() || n < 0 || n > last_level) return false;
    p = next;
    return true;
  };
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    int first = 0, last = 0;
    if (!number(p, end, first)) return bad();
    last = first;
    if (p < end && *p == '-') {
      ++p;
      // In "3--5" the second number reads as -5 and is refused, as is a backward range such as
      // "7-5".
      if (!number(p, end, last) || last < first) return bad();
    }
    for (int level = first; level <= last; ++level) out.push_back(level);
    if (p == end) break;
    // After a number only a comma may follow, and something must follow the comma. The increment
    // runs only when there was a comma, so "3x" fails on the first test and "3," on the second.
    if (*p != ',' || ++p == end) return bad();
  }
  // Reached with nothing in the list only for an empty text, which never enters the loop.
  if (out.empty()) return bad();
  return Status::ok();
}

// Cuts the text at commas and each item at its first dash: "0-2,5" becomes the items "0-2" and "5"
// and gives 0, 1, 2, 5. The upper bound is kLastLevel, through parse_level.
Status parse_level_list(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  // The comparison includes the end of the text so that an empty text or a trailing comma still
  // yields one last empty item, which parse_level refuses. With a plain less-than, "3," would be
  // accepted.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t dash = item.find('-');
    int first = 0, last = 0;
    Status st = parse_level(item.substr(0, dash), first);
    // The else branch also runs when the first number failed; last is then not used, since the
    // next line returns. An item like "-3" has its dash at 0, so the part before it is empty and
    // already refused.
    if (st && dash != std::string::npos) st = parse_level(item.substr(dash + 1), last);
    else last = first;
    if (!st) return bad_value("--autoplay", text, "levels such as 0-19 or 3,5: " + st.message());
    if (last < first) return bad_value("--autoplay", text, "levels such as 0-19 or 3,5: " + item + " runs backwards");
    for (int level = first; level <= last; ++level) out.push_back(level);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return Status::ok();
}

// The limits and defaults here are plain text, not built from the constants: a change to
// kLastLevel, a parser's range or the soak's growth limit has to be made here too.
std::string usage_text() {
  return R"(usage: familydays [OPTIONS]

Family Days. Without options the game opens in a window, at the splash screen.

  --help              show this text and exit
  --version           print the version and exit
  --headless          run without a window: the start scene plays for 10 s of game time
                      (or until the game quits), then the program exits with 0
  --script FILE       run a console script (FILE "-" reads standard input); implies --headless
                      unless --window is given.
                      Exit status 0 when every expect held, 1 at the first that failed, 2 at a
                      script error
  --store PATH        the persistent store file (default: the player's data folder,
                      $XDG_DATA_HOME/familydays/store.db)
  --seed N            seed of the random numbers (default 5489)
  --online            the internet is reachable, for the whole run
  --offline           the internet is not reachable, for the whole run (no ads are asked for);
                      without either, a windowed run follows the real connection and a headless
                      run is offline
  --dt SECONDS        frame time of a headless run, more than 0 and at most 0.1 (default 1/60)
  --scene NAME        start in that scene instead of the splash ("Splash")
  --check-scenes      check every scene and prefab file; print OK or the first problem, exit 0 or 1
  --dev               developer keys act
  --assets DIR        the authored assets folder (default: $FAMILYDAYS_DATA_DIR/assets, else the
                      installed share/familydays/assets beside bin/, else the source tree's)
  --first-frame-time  show the first frame, print how long after the start it came (and the
                      monotonic clock's reading then, in ms, for a program timing the start), quit
  --bake-navigation DIR
                      bake the navigation mesh of every scene into DIR, which the build ships
                      so that the game never bakes them at launch, then exit

  --window            with --script: run the script in a real window (frames still advance by --dt)
  --fps               show the frame-rate readout from the start (F3 shows and hides it)
  --frame-log FILE    write one line per frame shown: time s, frame ms, CPU ms, draw calls, triangles
  --render-scale S    draw the 3D view at S of the window's pixels (more than 0, at most 1; default:
                      0.5 on a software renderer, 1 on a GPU)
  --shading full|cheap
                      light per pixel with soft shadows, or per vertex with one shadow lookup
                      (default: cheap on a software renderer, full on a GPU)
  --no-vsync          do not wait for the display at each frame
  --max-fps N         with no vsync, show at most N frames a second (0: no limit; default: the display's rate)
  --bench-window [LEVELS]
                      play a fixed route in each level (default 0-19) in the window and print each
                      level's median and 95th-percentile frame time and frames a second
  --autoplay [LEVELS] the bot plays those levels (such as 0-19 or 3,5; default every level) from the
                      level selection's entry, and prints one line per level: won or not, the game
                      seconds it took, where it got stuck. In a window at normal speed, or with
                      --headless as fast as the machine goes. A fresh store unless --store is given
  --screens DIR       with --autoplay: save a picture of each success panel into DIR
  --rounds N          with --autoplay: play the levels N times in one process (a soak), print the
                      resident memory after each round, and exit 1 if a level is not won, a problem
                      is reported, or the memory after the last round is over 5% above the first's
  --monkey SECONDS    play every scene and level with random input for that long (real time),
                      headless; exit 1 with the seed and frame at the first non-finite transform
                      or reported problem, else 0

Options that take a value accept --option VALUE and --option=VALUE. A bad option or value is
reported and the program exits with 2.
)";
}

// args must not include the program's name, which would be reported as an unexpected argument. out
// is reset first, so nothing from an earlier call remains, but after an error it keeps what the
// options before it had set. When an option with a value is repeated, the last one counts.
Status parse_command_line(const std::vector<std::string>& args, CommandLine& out) {
  out = CommandLine{};
  bool online_given = false, offline_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i], value;
    bool has_inline_value = false;
    // Only the first equals sign splits, so "--store=/a=b" gives the value "/a=b". Words without
    // two leading dashes are left whole.
    if (size_t eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
      value = option.substr(eq + 1);
      option = option.substr(0, eq);
      has_inline_value = true;
    }
    auto flag = [&](bool& target) {
      if (has_inline_value) return Status::error("option " + option + " takes no value");
      target = true;
      return Status::ok();
    };
    // Advances i past a separate value, so the loop does not read that word as an option. It takes
    // the next word whatever it starts with: this lets "--script -" work, and makes "--seed
    // --headless" fail as a bad seed. An empty value is refused in both forms.
    auto take = [&](const char* what) {
      if (!has_inline_value) {
        if (i + 1 == args.size()) return Status::error("option " + option + " expects " + what);
        value = args[++i];
      }
      if (value.empty()) return Status::error("option " + option + " expects " + what + ", not an empty text");
      return Status::ok();
    };
    Status st;
    if (option == "--help") st = flag(out.help);
    else if (option == "--version") st = flag(out.version);
    else if (option == "--headless") st = flag(out.headless);
    else if (option == "--check-scenes") st = flag(out.check_scenes);
    else if (option == "--dev") st = flag(out.dev);
    else if (option == "--first-frame-time") st = flag(out.first_frame_time);
    else if (option == "--online") st = flag(online_given);
    else if (option == "--offline") st = flag(offline_given);
    else if (option == "--script") { if ((st = take("a script file, or - for standard input"))) out.script = value; }
    else if (option == "--store") { if ((st = take("the path of the store file"))) out.store = value; }
    else if (option == "--scene") { if ((st = take("a scene name"))) out.scene = value; }
    else if (option == "--assets") { if ((st = take("the assets folder"))) out.assets = value; }
    else if (option == "--bake-navigation") { if ((st = take("a folder"))) out.bake_navigation = value; }
    else if (option == "--seed") { if ((st = take("a whole number"))) st = parse_seed(value, out.seed); }
    else if (option == "--autoplay") {
      // The list is optional: a following word that is no option is the list.
      if (!has_inline_value && i + 1 < args.size() && !args[i + 1].starts_with("-")) value = args[++i];
      std::vector<int> levels;
      // "--autoplay" alone means all levels, but "--autoplay=" goes to the parser, which refuses
      // the empty list.
      if (value.empty() && !has_inline_value) {
        for (int level = 0; level <= kLastLevel; ++level) levels.push_back(level);
      } else {
        st = parse_level_list(value, levels);
      }
      if (st) out.autoplay = std::move(levels);
    }
    else if (option == "--rounds") { if ((st = take("a whole number of rounds"))) st = parse_rounds(value, out.rounds); }
    else if (option == "--screens") { if ((st = take("a folder"))) out.screens = value; }
    else if (option == "--dt") { if ((st = take("seconds per frame"))) st = parse_dt(value, out.dt); }
    else if (option == "--window") st = flag(out.window);
    else if (option == "--fps") st = flag(out.fps);
    else if (option == "--no-vsync") { bool on = false; st = flag(on); out.vsync = !on; }
    else if (option == "--shading") {
      if ((st = take("full or cheap"))) {
        if (value == "full" || value == "cheap") out.cheap_shading = value == "cheap" ? 1 : 0;
        else st = bad_value(option, value, "full or cheap");
      }
    } else if (option == "--frame-log") { if ((st = take("a file to write"))) out.frame_log = value; }
    else if (option == "--render-scale") {
      if ((st = take("a scale"))) st = parse_bounded(option, value, 0, 1, true, "a scale more than 0 and at most 1", out.render_scale);
    } else if (option == "--max-fps") {
      if ((st = take("frames a second"))) st = parse_bounded(option, value, 0, 1000, false, "frames a second from 0 (no limit) to 1000", out.max_fps);
    } else if (option == "--bench-window") {
      // Collected in a local list and moved out only on success, so out.bench_window is set only
      // by a valid option. A following word that starts with a dash is left for the next turn of
      // the loop.
      std::vector<int> levels;
      if (has_inline_value) {
        st = parse_level_list(value, kLastLevel, levels);
      } else if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
        st = parse_level_list(args[++i], kLastLevel, levels);
      } else {
        for (int level = 0; level <= kLastLevel; ++level) levels.push_back(level);
      }
      if (st) out.bench_window = std::move(levels);
    }
    else if (option == "--monkey") { if ((st = take("seconds of real time"))) st = parse_monkey(value, out.monkey); }
    else if (option.starts_with("-")) st = Status::error("unknown option " + option + " (--help lists them)");
    else st = Status::error("unexpected argument \"" + option + "\" (--help lists the options)");
    // The first error ends the parse, even if --help was given before it.
    if (!st) return st;
  }
  if (online_given && offline_given) return Status::error("options --online and --offline contradict each other");
  // Exactly one of the two can be true here, so online_given alone is the answer: --offline stores
  // false. With neither, out.online keeps its default.
  if (online_given || offline_given) out.online = online_given;
  if (out.window && !out.script) return Status::error("option --window goes with --script (a game without a script has a window anyway)");
  if (out.window && out.headless) return Status::error("options --window and --headless contradict each other");
  // "--script a" alone has no window, "--script a --window" has one, and so does a run with
  // neither --script nor --headless.
  bool windowed = !out.headless && (!out.script || out.window);
  // A run with --bench-window passes this check because the next one refuses --script and
  // --headless for it with a message of its own.
  if ((out.frame_log || out.fps) && !windowed && !out.bench_window) {
    return Status::error(std::string("option ") + (out.frame_log ? "--frame-log" : "--fps") +
                         " measures the frames of a window: it does not go with --headless, nor with --script "
                         "unless --window is given");
  }
  if (out.bench_window && (out.script || out.headless)) {
    return Status::error("option --bench-window plays its own route in a window: it goes with neither --script nor --headless");
  }
  if (out.autoplay && out.script) return Status::error("options --autoplay and --script contradict each other");
  if (out.screens && !out.autoplay) return Status::error("option --screens needs --autoplay");
  if (out.rounds && !out.autoplay) return Status::error("option --rounds needs --autoplay");
  if (out.monkey && out.script) return Status::error("options --monkey and --script contradict each other");
  if (out.monkey && out.check_scenes) return Status::error("options --monkey and --check-scenes contradict each other");
  return Status::ok();
}

}  // namespace fd

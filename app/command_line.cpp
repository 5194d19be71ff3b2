#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "engine/scene/frame_time.h"

namespace fd {
namespace {

Status bad_value(const std::string& option, const std::string& value, const std::string& expected) {
  return Status::error("option " + option + " expects " + expected + ", not \"" + value + "\"");
}

Status parse_seed(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    return bad_value("--seed", text, "a whole number from 0 to 18446744073709551615");
  }
  return Status::ok();
}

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

Status parse_monkey(const std::string& text, std::optional<double>& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A week is far beyond any soak; the bound keeps the deadline's arithmetic in range.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > 604800) {
    return bad_value("--monkey", text, "seconds of real time, more than 0 and at most 604800");
  }
  out = value;
  return Status::ok();
}

}  // namespace

std::string usage_text() {
  return R"(usage: familydays [OPTIONS]

Family Days. Without options the game opens in a window, at the splash screen.

  --help              show this text and exit
  --version           print the version and exit
  --headless          run without a window: the start scene plays for 10 s of game time
                      (or until the game quits), then the program exits with 0
  --script FILE       run a console script (FILE "-" reads standard input); implies --headless.
                      Exit status 0 when every expect held, 1 at the first that failed, 2 at a
                      script error
  --store PATH        the persistent store file (default: the player's data folder,
                      $XDG_DATA_HOME/familydays/store.db)
  --seed N            seed of the random numbers (default 5489)
  --online            the internet is reachable
  --offline           the internet is not reachable (the default)
  --dt SECONDS        frame time of a headless run, more than 0 and at most 0.1 (default 1/60)
  --scene NAME        start in that scene instead of the splash ("Splash")
  --check-scenes      check every scene and prefab file; print OK or the first problem, exit 0 or 1
  --dev               developer keys act
  --monkey SECONDS    play every scene and level with random input for that long (real time),
                      headless; exit 1 with the seed and frame at the first non-finite transform
                      or reported problem, else 0
  --assets DIR        the assets folder (default: $FAMILYDAYS_ASSETS, else the one built in)

Options that take a value accept --option VALUE and --option=VALUE. A bad option or value is
reported and the program exits with 2.
)";
}

Status parse_command_line(const std::vector<std::string>& args, CommandLine& out) {
  out = CommandLine{};
  bool online_given = false, offline_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i], value;
    bool has_inline_value = false;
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
    else if (option == "--online") st = flag(online_given);
    else if (option == "--offline") st = flag(offline_given);
    else if (option == "--script") { if ((st = take("a script file, or - for standard input"))) out.script = value; }
    else if (option == "--store") { if ((st = take("the path of the store file"))) out.store = value; }
    else if (option == "--scene") { if ((st = take("a scene name"))) out.scene = value; }
    else if (option == "--assets") { if ((st = take("the assets folder"))) out.assets = value; }
    else if (option == "--seed") { if ((st = take("a whole number"))) st = parse_seed(value, out.seed); }
    else if (option == "--dt") { if ((st = take("seconds per frame"))) st = parse_dt(value, out.dt); }
    else if (option == "--monkey") { if ((st = take("seconds of real time"))) st = parse_monkey(value, out.monkey); }
    else if (option.starts_with("-")) st = Status::error("unknown option " + option + " (--help lists them)");
    else st = Status::error("unexpected argument \"" + option + "\" (--help lists the options)");
    if (!st) return st;
  }
  if (online_given && offline_given) return Status::error("options --online and --offline contradict each other");
  if (online_given || offline_given) out.online = online_given;
  if (out.monkey && out.script) return Status::error("options --monkey and --script contradict each other");
  if (out.monkey && out.check_scenes) return Status::error("options --monkey and --check-scenes contradict each other");
  return Status::ok();
}

}  // namespace fd

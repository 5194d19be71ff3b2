/*
 * Lets console scripts print and test the AudioSystem's record of started sounds. Each command
 * looks the system up when it runs and reports itself unavailable without one. The two
 * expectations share one function, told apart by a flag, and clearing the log empties the record
 * they read.
 */
#include "engine/audio/audio_console.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/console/console_json.h"

namespace fd {
namespace {

using nlohmann::json;

// Null when the world has no audio system; callers check.
AudioSystem* audio_of(Console& c) { return c.world().system<AudioSystem>(); }

json record(const AudioSystem& audio) {
  json all = json::array();
  for (const PlayedSound& p : audio.played()) {
    all.push_back({{"clip", p.clip},
                   {"volume", tidy_float(p.volume)},
                   {"time", p.time},
                   {"loop", p.loop},
                   {"source", p.source}});
  }
  return all;
}

Outcome print_sounds(Console& c, Console::Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print sounds");
  AudioSystem* audio = audio_of(c);
  if (!audio) return Console::unavailable("print sounds", "audio is not set up in this run");
  out = to_json_line(record(*audio));
  return Outcome::done();
}

// `expect sound "clip"` or `expect sound "clip" at VOLUME` (as heard, the player's own volume times
// the one-shot's, within 0.001).
Outcome sound_condition(Console& c, Console::Args a, bool want) {
  const char* usage = want ? "usage: expect sound \"clip\" [at VOLUME]" : "usage: expect nosound \"clip\" [at VOLUME]";
  // Either the clip alone or exactly three arguments with "at" in the middle.
  if (a.size() != 1 && !(a.size() == 3 && a[1].text == "at")) return Outcome::error(usage);
  std::optional<float> volume;
  if (a.size() == 3) {
    char* end = nullptr;
    const std::string text = c.expand(a[2]);
    volume = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "0.5x" is refused. Empty text needs
    // its own test, because there the end pointer is already at the terminator.
    if (text.empty() || *end != '\0') return Outcome::error(usage);
  }
  AudioSystem* audio = audio_of(c);
  if (!audio) return Console::unavailable(want ? "expect sound" : "expect nosound", "audio is not set up in this run");
  std::string clip = c.expand(a[0]);
  bool played = false;
  for (const PlayedSound& p : audio->played()) {
    // Without a volume the clip's name is enough. With one, the same entry must match both: "at
    // 0.5" accepts a recorded 0.4995 but not 0.49.
    played = played || (p.clip == clip && (!volume || std::fabs(p.volume - *volume) <= 0.001f));
  }
  // One comparison serves both commands: nosound succeeds when nothing matched.
  if (played == want) return Outcome::done();
  // A failed volume test shows the full records, so the actual volumes can be seen; the plain test
  // below lists only clip names.
  if (volume) return Outcome::failed(std::string(want ? "a sound of " : "no sound of ") + to_json_line(json(clip)) +
                                         " at " + std::to_string(*volume),
                                     "sounds since the start or the last log clear: " + to_json_line(record(*audio)));
  json clips = json::array();
  for (const PlayedSound& p : audio->played()) clips.push_back(p.clip);
  return Outcome::failed(std::string(want ? "a sound of " : "no sound of ") + to_json_line(json(clip)),
                         "sounds since the start or the last log clear: " + to_json_line(clips));
}

}  // namespace

void add_audio_console_commands(Console& console) {
  console.add_print("sounds", print_sounds);
  console.add_condition("sound", [](Console& c, Console::Args a) { return sound_condition(c, a, true); });
  console.add_condition("nosound", [](Console& c, Console::Args a) { return sound_condition(c, a, false); });
  // Captures the console by reference and finds the system at each clear, so with no audio system
  // this does nothing.
  console.add_log_clear([&console] {
    if (AudioSystem* audio = audio_of(console)) audio->clear_played();
  });
}

}  // namespace fd

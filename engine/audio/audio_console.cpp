#include "engine/audio/audio_console.h"

#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/console/console_json.h"

namespace fd {
namespace {

using nlohmann::json;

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

Outcome sound_condition(Console& c, Console::Args a, bool want) {
  const char* usage = want ? "usage: expect sound \"clip\"" : "usage: expect nosound \"clip\"";
  if (a.size() != 1) return Outcome::error(usage);
  AudioSystem* audio = audio_of(c);
  if (!audio) return Console::unavailable(want ? "expect sound" : "expect nosound", "audio is not set up in this run");
  std::string clip = c.expand(a[0]);
  if (audio->was_played(clip) == want) return Outcome::done();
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
  console.add_log_clear([&console] {
    if (AudioSystem* audio = audio_of(console)) audio->clear_played();
  });
}

}  // namespace fd

// Console scripts: any bytes through the script reader, then run by the real console against a
// world of the game's classes whose scenes are the console's small fixture scenes, with a store in
// memory, the interface (for `tap`) and sound (without a device). A run must end with a status of 0, 1 or 2 whatever it reads.
//
// Scripts that ask for much game time (`frames`, `seconds` or `until ... within` beyond a few
// seconds, or a count given through a variable) are passed over: they are slow, not wrong, and a
// fuzzer stuck in them explores nothing else. The known fault of counts too large for a frame count
// (`frames 1e300` converted before its range is checked) sits behind this filter too; the console's
// own tests cover it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_console.h"
#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/console/script_lexer.h"
#include "engine/data/json_scene_source.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_console.h"
#include "engine/ui/ui_system.h"
#include "fuzz/fuzz_assets.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr double kMaxFrames = 600;    // per `frames` line
constexpr double kMaxSeconds = 10;    // per `seconds` or `until ... within` line

// A plain number no larger than `limit`; anything else (a variable, a word) is too uncertain.
bool small_number(const std::string& text, double limit) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && v <= limit;  // NaN and huge values fail the test
}

bool cheap_enough(const std::vector<fd::ScriptLine>& lines) {
  for (const fd::ScriptLine& line : lines) {
    const auto& t = line.tokens;
    const std::string& command = t.front().text;
    if (command == "frames" && t.size() > 1 && !small_number(t[1].text, kMaxFrames)) return false;
    if (command == "seconds" && t.size() > 1 && !small_number(t[1].text, kMaxSeconds)) return false;
    if (command == "until" && t.size() > 1 && !small_number(t.back().text, kMaxSeconds)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fd;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptLine> lines;
  Status lexed = lex_script(text, lines);
  if (!lexed) {
    FD_FUZZ_REQUIRE(!lexed.message().empty(), "a refusal without a reason");
  } else {
    int last = 0;
    for (const ScriptLine& line : lines) {
      FD_FUZZ_REQUIRE(!line.tokens.empty(), "a script line without tokens");
      FD_FUZZ_REQUIRE(line.number > last, "script lines out of order");
      last = line.number;
    }
    if (!cheap_enough(lines)) return 0;
  }

  // The fixture folder is the assets folder of these runs, as for the console's script tests.
  static const AssetRegistry* fixture_assets = [] {
    auto* a = new AssetRegistry;  // kept for the process's life
    Status st = a->scan(FD_FUZZ_FIXTURES);
    FD_FUZZ_REQUIRE(st.is_ok(), "the console's fixtures do not scan");
    add_ui_assets(*a);
    return a;
  }();
  JsonSceneSource source(fuzz::game_types(), *fixture_assets, FD_FUZZ_FIXTURES);
  std::unique_ptr<Store> store = Store::open(std::string(Store::in_memory_path));
  FD_FUZZ_REQUIRE(store != nullptr, "no store in memory");
  TextureBank textures;
  WorldOptions options;
  options.store = store.get();
  World world(fuzz::game_types(), options);
  world.problems().set_sink({});
  world.set_scene_source(&source);
  world.add_system<UiSystem>(world, textures, UiOptions{});
  world.add_system<AudioSystem>(*fixture_assets);
  // Runs begin where the app's do: in the start scene.
  FD_FUZZ_REQUIRE(world.load_scene_now("Splash").is_ok(), "the fixtures' start scene does not load");
  std::ostringstream out, err;
  ConsoleOptions console_options;
  console_options.script_name = "fuzz";
  console_options.assets = fixture_assets;
  Console console(world, out, err, console_options);
  add_ui_console_commands(console);
  add_audio_console_commands(console);
  int status = console.run(text);
  if (status != 0) fuzz::show_refusal(err.str());
  FD_FUZZ_REQUIRE(status == 0 || status == 1 || status == 2, "a run ended with a status of its own");
  FD_FUZZ_REQUIRE(status == 0 || !err.str().empty(), "a failed run said nothing");
  FD_FUZZ_REQUIRE(lexed || status == 2, "a script the reader refuses ran");
  return 0;
}

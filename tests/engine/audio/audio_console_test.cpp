/*
 * Runs short console scripts and checks both the status they return and the text they write. A
 * script starts a clip by calling a component method on a scene object, and the sound commands
 * then read the audio system's record of started clips. The second test builds a world with no
 * audio system, so the commands have no record to read.
 */
#include "engine/audio/audio_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/sound_player.h"
#include "engine/console/console.h"
#include "tests/engine/audio/audio_test_support.h"

namespace fd {
namespace {

using test::AudioWorld;

TEST_F(AudioWorld, TheConsolePrintsAndChecksTheSoundsSinceTheLastLogClear) {
  clip("click", 0.05);
  world_->create_object("Button").add<SoundPlayer>().volume = 0.5f;
  struct Case {
    const char* script;
    // 0 when the script passes, 1 when an expectation fails, 2 when a command cannot run, as with
    // a missing clip name.
    int status;
    const char* shown;  // in the output (status 0) or the error stream
  } cases[] = {
      {"call /Button SoundPlayer.PlayOneShot \"click\"\nexpect sound \"click\"\nexpect nosound \"door\"\n"
       "print sounds\n",
       0, R"([{"clip":"click","loop":false,"source":"/Button","time":0.0,"volume":0.5}])"},
      {"call /Button SoundPlayer.PlayOneShot \"click\"\nexpect sound \"door\"\n", 1,
       R"(sounds since the start or the last log clear: ["click"])"},
      {"call /Button SoundPlayer.PlayOneShot \"click\"\nlog clear\nexpect nosound \"click\"\nprint sounds\n", 0, "[]"},
      {"expect sound\n", 2, "usage: expect sound \"clip\""},
  };
  for (const Case& c : cases) {
    // The cases share one world, so clicks recorded by the previous script must go before the next
    // one checks its list.
    audio_->clear_played();
    std::ostringstream out, err;
    Console console(*world_, out, err);
    add_audio_console_commands(console);
    EXPECT_EQ(console.run(c.script), c.status) << c.script << err.str();
    const std::string shown = c.status == 0 ? out.str() : err.str();
    EXPECT_NE(shown.find(c.shown), std::string::npos) << c.script << shown;
  }
}

TEST(AudioConsole, WithoutAnAudioSystemTheCommandsSaySo) {
  TypeRegistry types;
  World world(types);
  std::ostringstream out, err;
  Console console(world, out, err);
  add_audio_console_commands(console);
  EXPECT_EQ(console.run("print sounds\n"), 2);
  EXPECT_NE(err.str().find("audio is not set up in this run"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace fd

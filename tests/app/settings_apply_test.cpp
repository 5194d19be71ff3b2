// The player's settings reach the mixer in every run and the window from the store; a damaged stored
// size or place opens the usual window rather than one nobody can see.
#include "app/settings_apply.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/scene/type_info.h"
#include "game/frontend/settings_store.h"
#include "tests/engine/store/memory_store.h"

namespace fd {
namespace {

TEST(SettingsApplier, TheVolumesReachTheMixerWhenTheSettingsChange) {
  TypeRegistry types;
  World world(types, test::with_memory_store());
  auto& audio = world.add_system<AudioSystem>(std::string("/nonexistent"));
  world.add_system<SettingsApplier>();
  PlayerSettings s;
  s.music_volume = 40;
  s.sound_volume = 0;
  world.app().set_settings(s);
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(audio.music_gain(), 0.4f);
  EXPECT_FLOAT_EQ(audio.sound_gain(), 0.0f);
  s.music_volume = 100;
  world.app().set_settings(s);
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(audio.music_gain(), 1.0f);
}

TEST(SettingsApplier, TheWindowOpensWhereItWasLeftWhenThatIsSane) {
  struct Case {
    const char* what;
    int x, y, w, h;
    bool kept;
  } cases[] = {
      {"a normal window", 100, 80, 1600, 900, true},
      {"shrunk to nothing", 100, 80, 10, 10, false},
      {"a size no screen has", 0, 0, 100000, 900, false},
  };
  for (const Case& c : cases) {
    Store* store = test::fresh_memory_store();
    ASSERT_TRUE(store->set(settings_keys::WindowX, c.x));
    ASSERT_TRUE(store->set(settings_keys::WindowY, c.y));
    ASSERT_TRUE(store->set(settings_keys::WindowWidth, c.w));
    ASSERT_TRUE(store->set(settings_keys::WindowHeight, c.h));
    PlayerSettings s;
    s.fullscreen = true;
    WindowOptions o = window_options_from(*store, s);
    EXPECT_TRUE(o.fullscreen) << c.what;
    EXPECT_EQ(o.width, c.kept ? c.w : WindowOptions{}.width) << c.what;
    EXPECT_EQ(o.height, c.kept ? c.h : WindowOptions{}.height) << c.what;
  }
  // Nothing stored: centred at the usual size.
  WindowOptions o = window_options_from(*test::fresh_memory_store(), PlayerSettings{});
  EXPECT_EQ(o.x, WindowOptions::kCentred);
  EXPECT_EQ(o.width, 1280);
}

}  // namespace
}  // namespace fd

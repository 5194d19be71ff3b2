// The player's settings in the store: what is written comes back, only changes are written, and a
// damaged entry costs that one setting its value, never the others or the run.
#include "game/frontend/settings_store.h"

#include <gtest/gtest.h>

#include "tests/engine/store/memory_store.h"

namespace fd {
namespace {

TEST(SettingsStore, WhatIsSavedComesBackAndOnlyChangesAreWritten) {
  Store* store = test::fresh_memory_store();
  PlayerSettings defaults;
  EXPECT_EQ(load_settings(*store), defaults);

  PlayerSettings s;
  s.music_volume = 35;
  s.fullscreen = true;
  s.render_scale = 75;
  s.keys[size_t(KeyAction::Use)] = "E";
  ASSERT_TRUE(save_settings(*store, s, defaults));
  EXPECT_EQ(load_settings(*store), s);
  // Unchanged settings were not written at all.
  EXPECT_FALSE(store->has(settings_keys::Sound));
  EXPECT_FALSE(store->has(settings_keys::Vsync));
  EXPECT_FALSE(store->has("settings.key0"));
  // None of them is a key of the game's progress.
  for (const auto& [key, value] : store->entries()) EXPECT_EQ(key.rfind("settings.", 0), 0u) << key;
}

TEST(SettingsStore, ADamagedEntryReadsAsItsDefault) {
  struct Case {
    const char* key;
    int32_t value;
  } cases[] = {
      {"settings.music_volume", 250}, {"settings.sound_volume", -1}, {"settings.fullscreen", 7},
      {"settings.render_scale", 33},  {"settings.key4", 999},        {"settings.key2", -5},
  };
  for (const Case& c : cases) {
    Store* store = test::fresh_memory_store();
    ASSERT_TRUE(store->set("settings.vsync", 0));
    ASSERT_TRUE(store->set(c.key, c.value));
    PlayerSettings s = load_settings(*store);
    PlayerSettings expected;
    expected.vsync = false;  // the sound entry beside it still counts
    EXPECT_EQ(s, expected) << c.key << " = " << c.value;
  }
}

TEST(SettingsStore, KeysAreConflictsWhenTwoActionsShareOne) {
  PlayerSettings s;
  EXPECT_FALSE(key_conflict(s, KeyAction::Jump));
  s.keys[size_t(KeyAction::Sprint)] = "Space";
  EXPECT_EQ(key_conflict(s, KeyAction::Jump), KeyAction::Sprint);
  EXPECT_EQ(key_conflict(s, KeyAction::Sprint), KeyAction::Jump);
  // Every default key is one a player may choose again.
  for (size_t i = 0; i < kKeyActionCount; ++i) EXPECT_TRUE(rebindable_key_number(default_key(KeyAction(i))));
  EXPECT_FALSE(rebindable_key_number("F11"));
}

}  // namespace
}  // namespace fd

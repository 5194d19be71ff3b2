// Sound players in headless worlds: nothing is heard, everything that starts is recorded.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/sound_player.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/engine/scene/scene_test_support.h"

namespace fd {
namespace {

using test::AudioWorld;

// A player on a fresh object, its fields set before it is enabled.
SoundPlayer& player(World& world, const std::string& name, SoundAsset clip = {}, bool loop = false,
                    bool on_awake = false, ObjectId parent = {}) {
  // Adding the component to an active object would enable it at once, with no clip and
  // play_on_awake still false. Kept inactive until its fields are set, the player is first enabled
  // by the last set_active, and that is where a player on awake starts.
  SceneObject& o = world.create_object(name, parent);
  o.set_active(false);
  SoundPlayer& p = o.add<SoundPlayer>();
  p.clip = std::move(clip);
  p.loop = loop;
  p.play_on_awake = on_awake;
  o.set_active(true);
  return p;
}

TEST_F(AudioWorld, OneShotsAreRecordedWithClipVolumeTimeAndTheObjectThatPlayedThem) {
  clip("click", 0.05);
  clip("cheer", 0.5);
  SceneObject& menu = world_->create_object("Menu");
  SoundPlayer& p = player(*world_, "Button", {}, false, false, menu.id());
  p.volume = 0.5f;
  // Half a second passes first, so that the recorded time can be told from a zero that was never
  // filled in.
  frames(30);
  // The shot's volume is multiplied by the player's: 0.5 * 0.8 = 0.4.
  p.play_one_shot(SoundAsset{"click"}, 0.8f);
  // A button binding calls it by name, at the player's volume.
  p.type().find_op("PlayOneShot")->call(p, OpArg{std::string("cheer")});
  p.volume = 1;
  p.play_one_shot(SoundAsset{"click"}, 3);  // heard at most at full volume

  ASSERT_EQ(audio_->played().size(), 3u);
  const PlayedSound& first = audio_->played()[0];
  EXPECT_EQ(first.clip, "click");
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  // No frame has run since the shots, so the world's clock still shows the moment they were
  // played.
  EXPECT_NEAR(first.time, world_->time().time, 1e-9);
  EXPECT_GT(first.time, 0.4);
  EXPECT_FALSE(first.loop);
  EXPECT_EQ(first.source, "/Menu/Button");
  EXPECT_EQ(audio_->played()[1].clip, "cheer");
  EXPECT_FLOAT_EQ(audio_->played()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio_->played()[2].volume, 1.0f);
  EXPECT_TRUE(audio_->was_played("cheer"));
  EXPECT_FALSE(audio_->was_played("door"));
  audio_->clear_played();
  EXPECT_TRUE(audio_->played().empty());
  EXPECT_FALSE(audio_->was_played("cheer"));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(AudioWorld, APlayerThatIsDisabledOrOnAnInactiveObjectStaysSilent) {
  clip("click", 0.05);
  // This player has no clip of its own; a one-shot brings its clip along, so only the disabled
  // state can keep it silent.
  SoundPlayer& off = player(*world_, "Off");
  off.set_enabled(false);
  off.play_one_shot(SoundAsset{"click"});
  SoundPlayer& hidden = player(*world_, "Hidden", SoundAsset{"click"});
  // The component itself stays enabled here; the inactive object alone must silence both Play and
  // one-shots.
  hidden.object().set_active(false);
  hidden.Play();
  hidden.play_one_shot(SoundAsset{"click"});
  EXPECT_TRUE(audio_->played().empty());
}

TEST_F(AudioWorld, AMissingOrDamagedClipIsReportedOnceWithItsObjectAndStaysSilent) {
  clip("click", 0.05);
  // The file exists but cannot be decoded, which is a different failure from the missing file of
  // the player's own clip.
  std::ofstream(dir_ / "broken.wav") << "not a sound file";
  SoundPlayer& p = player(*world_, "Radio", SoundAsset{"nothing_here"});
  // Two rounds make four failed attempts but only two reports, one for each clip. The frame
  // between them shows that a clip already reported stays quiet on later frames too.
  for (int i = 0; i < 2; ++i) {
    p.Play();
    p.play_one_shot(SoundAsset{"broken"});
    frames(1);
  }
  EXPECT_FALSE(p.is_playing());
  EXPECT_TRUE(audio_->played().empty());
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_NE(reports_[0].find("/Radio"), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[0].find("'nothing_here'"), std::string::npos) << reports_[0];
  // The report for a missing clip also gives the full path that was tried, so the reader knows
  // where the file was expected.
  EXPECT_NE(reports_[0].find((dir_ / "nothing_here.wav").string()), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[1].find("'broken'"), std::string::npos) << reports_[1];

  p.play_one_shot(SoundAsset{"click"});  // the good clips still play
  EXPECT_TRUE(audio_->was_played("click"));
}

TEST_F(AudioWorld, AClipPlaysForItsLengthInRealTimeAndALoopUntilStopped) {
  clip("door", 0.25);
  clip("music", 0.5);
  SoundPlayer& door = player(*world_, "Door", SoundAsset{"door"});
  // With the time scale at 0 the game clock stands still, so the clip can only end if its length
  // is measured in real time.
  world_->set_time_scale(0);  // a paused game still hears its clicks end
  door.Play();
  EXPECT_TRUE(door.is_playing());
  // The clip lasts 0.25 s and a frame 1/60 s: after 12 frames it still sounds, after 16 it is
  // over.
  frames(12);  // 0.2 s
  EXPECT_TRUE(door.is_playing());
  frames(4);  // 0.267 s
  EXPECT_FALSE(door.is_playing());

  door.Play();
  frames(6);
  door.Play();  // starts over
  // 18 frames, 0.3 s, have passed since the earlier Play but only 0.2 s since the restart. The
  // player would be silent by now if Play had let the old voice run on.
  frames(12);
  EXPECT_TRUE(door.is_playing());
  // The restart counts as a sound of its own, so the record holds every Play and not just those
  // that ran to their end.
  EXPECT_EQ(audio_->played().size(), 3u);

  SoundPlayer& radio = player(*world_, "Radio", SoundAsset{"music"}, true);
  radio.Play();
  // Two seconds are four lengths of the 0.5 s clip, so only looping can keep it playing.
  frames(120);
  EXPECT_TRUE(radio.is_playing());
  radio.Stop();
  EXPECT_FALSE(radio.is_playing());
  EXPECT_TRUE(audio_->played().back().loop);
}

TEST_F(AudioWorld, APlayerOnAwakePlaysEachTimeItIsEnabledAndStopsWhenDisabled) {
  clip("music", 0.5);
  // The helper's last set_active enables the player, so the music is already running when it
  // returns.
  SoundPlayer& p = player(*world_, "Radio", SoundAsset{"music"}, true, true);
  EXPECT_TRUE(p.is_playing());
  p.object().set_active(false);
  EXPECT_FALSE(p.is_playing());
  p.object().set_active(true);
  EXPECT_TRUE(p.is_playing());
  // Switching off the component stops the sound just as deactivating its object did above.
  p.set_enabled(false);
  EXPECT_FALSE(p.is_playing());
  // One start at creation and one when the object became active again; the stops leave no entry.
  EXPECT_EQ(audio_->played().size(), 2u);

  // Looping alone does not start a player: without play_on_awake it waits for Play.
  SoundPlayer& quiet = player(*world_, "Quiet", SoundAsset{"music"}, true, false);
  EXPECT_FALSE(quiet.is_playing());
  EXPECT_EQ(audio_->played().size(), 2u);
}

TEST_F(AudioWorld, MusicOnAnObjectKeptAcrossScenesPlaysOnThroughASceneChange) {
  clip("music", 0.5);
  test::FakeSceneSource scenes;
  scenes.scenes["menu"] = {1, [](World& w) { w.create_object("MenuRoot"); }};
  scenes.scenes["play"] = {1, [](World& w) { w.create_object("PlayRoot"); }};
  world_->set_scene_source(&scenes);
  ASSERT_TRUE(world_->load_scene_now("menu").is_ok());
  SoundPlayer& music = player(*world_, "Music", SoundAsset{"music"}, true, true);
  // Must come before the next load, which would otherwise remove the object together with its
  // scene.
  world_->keep_across_scenes(music.object().id());
  frames(2);
  ASSERT_TRUE(world_->load_scene_now("play").is_ok());
  // One second is twice the clip's length, so the music is still looping and not just finishing
  // its first round.
  frames(60);
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(audio_->played().size(), 1u);  // not started again by the new scene
}

}  // namespace
}  // namespace fd

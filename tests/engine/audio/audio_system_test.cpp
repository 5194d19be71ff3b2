// The audio device: opened only when asked, and a run without one goes on recording.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/data/asset_registry.h"
#include "tests/engine/audio/audio_test_support.h"

namespace fd {
namespace {

using test::AudioWorld;

// SDL picks its audio driver by this variable when the subsystem starts.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST_F(AudioWorld, WithoutADeviceItSaysSoOnceAndKeepsRecording) {
  AudioDriver driver("no_such_driver");
  clip("click", 0.05);
  EXPECT_FALSE(audio_->has_device());  // nothing opens until asked
  EXPECT_FALSE(audio_->open_device().is_ok());
  EXPECT_FALSE(audio_->has_device());
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("no audio device"), std::string::npos) << reports_[0];
  VoiceId v = audio_->play(SoundAsset{"click"}, 0.7f, false, "/Button");
  EXPECT_NE(v, 0u);
  EXPECT_TRUE(audio_->is_playing(v));
  EXPECT_TRUE(audio_->was_played("click"));
}

TEST_F(AudioWorld, WithADevicePlayersSoundOnTheirOwnChannelsAndAreRecordedAlike) {
  AudioDriver driver("dummy");  // a real mixer and device that output nowhere
  clip("music", 0.5);
  clip("click", 0.05);
  // A clip read headless for its length is loaded again for the device.
  audio_->play(SoundAsset{"click"}, 1, false, "/Button");
  ASSERT_TRUE(audio_->open_device().is_ok()) << (reports_.empty() ? "" : reports_[0]);
  ASSERT_TRUE(audio_->has_device());
  VoiceId music = audio_->play(SoundAsset{"music"}, 0.5f, true, "/Music");
  VoiceId click = audio_->play(SoundAsset{"click"}, 1, false, "/Button");
  ASSERT_NE(music, 0u);
  ASSERT_NE(click, 0u);
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->stop(click);  // stops that voice alone
  EXPECT_FALSE(audio_->is_playing(click));
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->set_volume(music, 0.2f);
  frames(3);
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->stop(music);
  EXPECT_FALSE(audio_->is_playing(music));
  EXPECT_EQ(audio_->played().size(), 3u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(AudioWorld, ClipsCanBeTheAssetRegistrysSoundsWhereverTheirFilesAre) {
  clip("elsewhere", 0.1);
  AssetRegistry assets;
  assets.add(AssetKind::Sound, "horn", (dir_ / "elsewhere.wav").string());
  AudioSystem audio(assets);
  std::vector<std::string> reports;
  audio.set_report([&](const std::string& line) { reports.push_back(line); });
  EXPECT_NE(audio.play(SoundAsset{"horn"}, 1, false, "/Car"), 0u);
  EXPECT_EQ(audio.play(SoundAsset{"elsewhere"}, 1, false, "/Car"), 0u);  // its file's name is not its name
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "/Car: sound 'elsewhere' cannot be played: no sound of that name among the assets");
  EXPECT_EQ(audio.played().size(), 1u);
}

}  // namespace
}  // namespace fd

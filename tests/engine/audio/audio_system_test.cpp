// The audio system over an output device: opened only when one is handed in, voices kept on their
// own channels, and a run without a device that goes on recording. The device here is a fake that
// shows what reached each channel; the SDL_mixer one is tested in tests/engine/platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset_registry.h"
#include "tests/engine/audio/audio_test_support.h"

namespace fd {
namespace {

using test::AudioWorld;

// What reached the fake device; shared with the test, since the audio system owns the device.
struct DeviceLog {
  std::string open_error;  // set: open() fails with it
  int channels = 4;
  struct Channel {
    bool playing = false, loop = false;
    float volume = -1;
    double seconds = 0;
  };
  std::vector<Channel> channel;
  std::vector<std::string> loaded;  // paths, in order
  int live_clips = 0;
  bool paused = false;
  bool closed_with_live_clips = false;
};

class FakeClip : public OutputClip {
 public:
  FakeClip(double seconds, DeviceLog& log) : OutputClip(seconds), log_(log) { ++log_.live_clips; }
  ~FakeClip() override { --log_.live_clips; }

 private:
  DeviceLog& log_;
};

class FakeOutput : public AudioOutput {
 public:
  explicit FakeOutput(std::shared_ptr<DeviceLog> log) : log_(std::move(log)) {}
  ~FakeOutput() override { log_->closed_with_live_clips = log_->live_clips > 0; }
  Status open() override {
    if (!log_->open_error.empty()) return Status::error(log_->open_error);
    log_->channel.assign(size_t(log_->channels), {});
    return Status::ok();
  }
  int channels() const override { return log_->channels; }
  Status load(const std::string& path, std::unique_ptr<OutputClip>& out) override {
    log_->loaded.push_back(path);
    if (path.find("broken") != std::string::npos) return Status::error("the mixer cannot decode it");
    out = std::make_unique<FakeClip>(2.0, *log_);
    return Status::ok();
  }
  int free_channel() const override {
    for (size_t i = 0; i < log_->channel.size(); ++i) {
      if (!log_->channel[i].playing) return int(i);
    }
    return -1;
  }
  bool play(int channel, const OutputClip& clip, float volume, bool loop) override {
    log_->channel[size_t(channel)] = {true, loop, volume, clip.seconds()};
    return true;
  }
  bool is_playing(int channel) const override { return log_->channel[size_t(channel)].playing; }
  void stop(int channel) override { log_->channel[size_t(channel)].playing = false; }
  void set_volume(int channel, float volume) override { log_->channel[size_t(channel)].volume = volume; }
  void pause_all() override { log_->paused = true; }
  void resume_all() override { log_->paused = false; }

 private:
  std::shared_ptr<DeviceLog> log_;
};

class AudioDevice : public AudioWorld {
 protected:
  Status open() { return audio_->open_device(std::make_unique<FakeOutput>(log_)); }
  std::shared_ptr<DeviceLog> log_ = std::make_shared<DeviceLog>();
};

TEST_F(AudioDevice, ADeviceThatDoesNotOpenIsSaidOnceAndTheRunGoesOnRecording) {
  log_->open_error = "no such driver";
  clip("click", 0.05);
  EXPECT_FALSE(audio_->has_device());  // nothing opens until asked
  EXPECT_FALSE(open().is_ok());
  EXPECT_FALSE(audio_->has_device());
  EXPECT_FALSE(audio_->open_device(nullptr).is_ok());
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(reports_[0], "no audio device (no such driver): sounds are recorded, not heard");
  VoiceId v = audio_->play(SoundAsset{"click"}, 0.7f, false, "/Button");
  EXPECT_NE(v, 0u);
  EXPECT_TRUE(audio_->is_playing(v));
  frames(4);  // 0.067 s: past the clip's 0.05, timed from its file's header
  EXPECT_FALSE(audio_->is_playing(v));
  EXPECT_TRUE(audio_->was_played("click"));
  EXPECT_TRUE(log_->loaded.empty());
}

TEST_F(AudioDevice, VoicesPlayOnChannelsOfTheirOwnAndAChannelReusedIsNoLongerTheOldVoices) {
  clip("music", 0.5);
  clip("click", 0.05);
  clip("cheer", 1);
  // A clip read headless for its length is loaded again, through the device, once it is open.
  audio_->play(SoundAsset{"click"}, 1, false, "/Button");
  ASSERT_TRUE(open().is_ok());
  ASSERT_TRUE(audio_->has_device());
  VoiceId music = audio_->play(SoundAsset{"music"}, 0.5f, true, "/Music");
  VoiceId click = audio_->play(SoundAsset{"click"}, 3, false, "/Button");
  ASSERT_EQ(log_->loaded.size(), 2u);
  EXPECT_EQ(log_->loaded[1], (dir_ / "click.wav").string());
  EXPECT_TRUE(log_->channel[0].playing && log_->channel[0].loop);
  EXPECT_FLOAT_EQ(log_->channel[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(log_->channel[1].volume, 1.0f);  // clamped
  EXPECT_FALSE(log_->channel[1].loop);
  EXPECT_DOUBLE_EQ(log_->channel[1].seconds, 2.0);  // the device's clip, not the headless probe

  // The click ends on the device (not by the clock) and a cheer takes its channel.
  EXPECT_TRUE(audio_->is_playing(click));
  log_->channel[1].playing = false;
  EXPECT_FALSE(audio_->is_playing(click));
  VoiceId cheer = audio_->play(SoundAsset{"cheer"}, 0.8f, false, "/Crowd");
  ASSERT_TRUE(log_->channel[1].playing);
  audio_->set_volume(click, 0.1f);
  audio_->stop(click);
  EXPECT_TRUE(audio_->is_playing(cheer));
  EXPECT_FLOAT_EQ(log_->channel[1].volume, 0.8f);

  audio_->set_volume(music, 0.2f);
  EXPECT_FLOAT_EQ(log_->channel[0].volume, 0.2f);
  frames(60);
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->stop(music);
  EXPECT_FALSE(log_->channel[0].playing);
  EXPECT_FALSE(audio_->is_playing(music));
  EXPECT_TRUE(log_->channel[1].playing);
  EXPECT_EQ(audio_->played().size(), 4u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(AudioDevice, LoopsStartedBeforeTheDeviceOpensStartOnItAtTheirLatestVolume) {
  clip("music", 0.5);
  clip("cheer", 1);
  clip("broken", 1);
  VoiceId music = audio_->play(SoundAsset{"music"}, 0.9f, true, "/Music");
  audio_->set_volume(music, 0.45f);
  VoiceId cheer = audio_->play(SoundAsset{"cheer"}, 1, false, "/Crowd");
  VoiceId radio = audio_->play(SoundAsset{"broken"}, 1, true, "/Radio");
  frames(2);
  ASSERT_TRUE(open().is_ok());
  EXPECT_TRUE(log_->channel[0].playing && log_->channel[0].loop);
  EXPECT_FLOAT_EQ(log_->channel[0].volume, 0.45f);
  EXPECT_FALSE(log_->channel[1].playing);  // neither the one-shot nor the loop the device cannot load
  EXPECT_TRUE(audio_->is_playing(music));
  EXPECT_FALSE(audio_->is_playing(cheer));
  EXPECT_FALSE(audio_->is_playing(radio));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].rfind("/Radio: sound 'broken' cannot be played: ", 0), 0u) << reports_[0];
  EXPECT_EQ(audio_->played().size(), 3u);  // the record is of starts, not of devices
}

TEST_F(AudioDevice, ADeviceOpenedWhileTheAppIsInTheBackgroundStartsPaused) {
  world_->app().set_foreground(false);
  frames(1);
  ASSERT_TRUE(open().is_ok());
  EXPECT_TRUE(log_->paused);
  world_->app().set_foreground(true);
  frames(1);
  EXPECT_FALSE(log_->paused);
}

// Each dropped sound says so; the app's sink reports the same line once (game_app.cpp).
TEST_F(AudioDevice, WhenEveryChannelIsBusyASoundIsDroppedRecordedAndSaid) {
  log_->channels = 2;
  clip("click", 0.05);
  ASSERT_TRUE(open().is_ok());
  std::vector<VoiceId> voices;
  for (int i = 0; i < 4; ++i) voices.push_back(audio_->play(SoundAsset{"click"}, 1, false, "/Button"));
  EXPECT_TRUE(audio_->is_playing(voices[0]) && audio_->is_playing(voices[1]));
  EXPECT_NE(voices[2], 0u);
  EXPECT_FALSE(audio_->is_playing(voices[2]));
  EXPECT_FALSE(audio_->is_playing(voices[3]));
  EXPECT_EQ(audio_->played().size(), 4u);
  EXPECT_EQ(reports_, std::vector<std::string>(2, "all 2 sound channels are busy: sounds are dropped"));
}

TEST_F(AudioDevice, TheDevicePausesWhileTheAppIsInTheBackgroundCoveredByAnotherAppsPageOrAwayFromAHoldingScene) {
  ASSERT_TRUE(open().is_ok());
  frames(1);
  EXPECT_FALSE(log_->paused);
  world_->app().set_foreground(false);
  frames(1);
  EXPECT_TRUE(log_->paused);
  world_->app().set_foreground(true);
  frames(1);
  EXPECT_FALSE(log_->paused);

  world_->app().set_covered(true);
  frames(1);
  EXPECT_TRUE(log_->paused);
  world_->app().set_foreground(false);  // minimised under the page, then restored: still covered
  frames(1);
  world_->app().set_foreground(true);
  frames(1);
  EXPECT_TRUE(log_->paused);
  world_->app().set_covered(false);
  frames(1);
  EXPECT_FALSE(log_->paused);

  world_->app().set_focused(false);  // another window: only a scene that holds while away pauses
  frames(1);
  EXPECT_FALSE(log_->paused);
  world_->app().set_hold_when_away(true);
  frames(1);
  EXPECT_TRUE(log_->paused);
  world_->app().set_focused(true);
  frames(1);
  EXPECT_FALSE(log_->paused);
}

TEST_F(AudioDevice, AClipTheDeviceCannotLoadIsReportedOnceWithItsPathAndStaysSilent) {
  clip("broken", 0.1);
  ASSERT_TRUE(open().is_ok());
  EXPECT_EQ(audio_->play(SoundAsset{"broken"}, 1, false, "/Radio"), 0u);
  EXPECT_EQ(audio_->play(SoundAsset{"broken"}, 1, false, "/Radio"), 0u);
  EXPECT_EQ(log_->loaded.size(), 1u);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], "/Radio: sound 'broken' cannot be played: " + (dir_ / "broken.wav").string() +
                             ": the mixer cannot decode it");
  EXPECT_TRUE(audio_->played().empty());
}

TEST_F(AudioDevice, ClipsAreFreedBeforeTheDeviceCloses) {
  clip("music", 0.5);
  ASSERT_TRUE(open().is_ok());
  audio_->play(SoundAsset{"music"}, 1, true, "/Music");
  EXPECT_EQ(log_->live_clips, 1);
  world_.reset();
  EXPECT_EQ(log_->live_clips, 0);
  EXPECT_FALSE(log_->closed_with_live_clips);
}

TEST_F(AudioWorld, AFileThatIsNotAWavIsReportedHeadlessWithItsPath) {
  std::ofstream(dir_ / "notes.wav") << "la la la";
  EXPECT_EQ(audio_->play(SoundAsset{"notes"}, 1, false, "/Singer"), 0u);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], "/Singer: sound 'notes' cannot be played: " + (dir_ / "notes.wav").string() +
                             ": not a WAV file (no RIFF/WAVE header)");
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

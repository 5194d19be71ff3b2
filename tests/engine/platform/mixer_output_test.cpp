// The SDL_mixer output under SDL's dummy driver (a real mixer and device that output nowhere), and
// a driver that does not exist.
#include "engine/platform/mixer_output.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "tests/engine/audio/audio_test_support.h"

namespace fd {
namespace {

using test::AudioWorld;

// SDL picks its audio driver by this variable when the subsystem starts.
class AudioDriver {
 public:
  // Has to be built before the device is opened. The old value is copied because setenv may make
  // the pointer from getenv stale.
  explicit AudioDriver(const char* name) {
    if (const char* old = getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  // A variable that was unset is removed again rather than left empty, so later tests see the
  // environment they would have had.
  ~AudioDriver() {
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST_F(AudioWorld, WithoutAnAudioDriverTheMixerSaysWhyOnceAndTheRunKeepsRecording) {
  AudioDriver driver("no_such_driver");
  clip("click", 0.05);
  EXPECT_FALSE(audio_->open_device(std::make_unique<MixerOutput>()).is_ok());
  EXPECT_FALSE(audio_->has_device());
  ASSERT_EQ(reports_.size(), 1u);
  // rfind with position 0 can match only at the start, so this asks whether the report begins with
  // that text.
  EXPECT_EQ(reports_[0].rfind("no audio device (", 0), 0u) << reports_[0];
  VoiceId v = audio_->play(SoundAsset{"click"}, 0.7f, false, "/Button");
  EXPECT_TRUE(audio_->is_playing(v));
  EXPECT_TRUE(audio_->was_played("click"));
}

TEST_F(AudioWorld, WithoutTheMixerLibraryTheOutputSaysWhichAndTheRunKeepsRecording) {
  AudioDriver driver("dummy");
  clip("click", 0.05);
  MixerOutput missing(4, "libfd-no-such-mixer.so.0");
  std::unique_ptr<OutputClip> none;
  EXPECT_FALSE(missing.load((dir_ / "click.wav").string(), none).is_ok());  // not open: nothing to load with
  Status st = missing.open();
  ASSERT_FALSE(st.is_ok());
  EXPECT_NE(st.message().find("libfd-no-such-mixer.so.0"), std::string::npos) << st.message();
  // open_device takes ownership of its output, so a second one is made with the same missing
  // library. The voice played next must still count as playing, with no device behind it.
  EXPECT_FALSE(audio_->open_device(std::make_unique<MixerOutput>(4, "libfd-no-such-mixer.so.0")).is_ok());
  VoiceId v = audio_->play(SoundAsset{"click"}, 0.7f, false, "/Button");
  EXPECT_TRUE(audio_->is_playing(v));
  // The real library still loads after a missing one was asked for.
  ASSERT_TRUE(audio_->open_device(std::make_unique<MixerOutput>()).is_ok());
}

TEST_F(AudioWorld, ThroughTheMixerPlayersSoundOnTheirOwnChannelsAndAreRecordedAlike) {
  AudioDriver driver("dummy");
  clip("music", 0.5);
  clip("click", 0.05);
  audio_->play(SoundAsset{"click"}, 1, false, "/Button");  // read headless first, loaded again below
  ASSERT_TRUE(audio_->open_device(std::make_unique<MixerOutput>()).is_ok()) << (reports_.empty() ? "" : reports_[0]);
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
  // The three are the click played before the device was opened, the music and the second click.
  EXPECT_EQ(audio_->played().size(), 3u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(AudioWorld, TheMixerGivesAClipsLengthAsTheDevicePlaysItAndSaysWhyAFileWillNotLoad) {
  AudioDriver driver("dummy");
  clip("door", 0.25);
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the mixer reads the file.
  std::ofstream(dir_ / "notes.wav") << "la la la";
  MixerOutput mixer(4);
  ASSERT_TRUE(mixer.open().is_ok());
  EXPECT_EQ(mixer.channels(), 4);
  // Declared after the mixer, the clips are destroyed before it, while the device they were loaded
  // for is still open.
  std::unique_ptr<OutputClip> door, notes;
  ASSERT_TRUE(mixer.load((dir_ / "door.wav").string(), door).is_ok());
  // The length is that of the sound after conversion to the device's format, so a millisecond of
  // rounding is allowed.
  EXPECT_NEAR(door->seconds(), 0.25, 0.001);
  Status st = mixer.load((dir_ / "notes.wav").string(), notes);
  EXPECT_FALSE(st.is_ok());
  EXPECT_FALSE(st.message().empty());
  // A failed load leaves the caller's pointer null.
  EXPECT_EQ(notes, nullptr);
}

}  // namespace
}  // namespace fd

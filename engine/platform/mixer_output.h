#pragma once
// The audio system's output device over SDL_mixer: the default device at 44.1 kHz stereo, with
// enough channels for the music, an engine loop and a burst of clicks and cheers at once. Clips are
// converted for the device as they load (any file SDL_mixer reads). SDL_mixer itself is loaded by
// open(), not linked: a missing library is an output that does not open.
//
//   audio.open_device(std::make_unique<MixerOutput>());
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_output.h"

namespace fd {

struct MixerApi;  // SDL_mixer's functions, found in the library when it loads

class MixerOutput : public AudioOutput {
 public:
  // The shared library SDL_mixer 2 is loaded from, by the dynamic loader's search.
  static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

  explicit MixerOutput(int channels = 24, std::string library = kLibrary)
      : channels_(channels), library_(std::move(library)) {}
  ~MixerOutput() override;

  // Starts SDL's audio subsystem and opens the device; SDL_AUDIODRIVER picks the driver.
  Status open() override;
  int channels() const override { return channels_; }
  Status load(const std::string& path, std::unique_ptr<OutputClip>& out) override;
  int free_channel() const override;
  bool play(int channel, const OutputClip& clip, float volume, bool loop) override;
  bool is_playing(int channel) const override;
  void stop(int channel) override;
  void set_volume(int channel, float volume) override;
  void pause_all() override;
  void resume_all() override;

 private:
  int channels_;
  std::string library_;
  const MixerApi* api_ = nullptr;  // the loaded library's functions, once open
  bool open_ = false;
  int rate_ = 0;
  int bytes_per_frame_ = 0;  // of the device's samples, all channels
};

}  // namespace fd

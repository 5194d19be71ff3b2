#pragma once
// Sound: clips by name from the sounds folder (<name>.wav), mixed by an output device (AudioOutput;
// the platform's is SDL_mixer) on channels of their own, so one-shots and looping players (the
// music) sound together.
//
// The device opens only when the app hands one in (windowed runs). Until then, or when it does not
// open (one problem reported), nothing is heard and the system keeps time itself, reading
// each clip's length from its WAV header; either way every sound that starts is recorded, so
// headless runs and tests can check what played (the console's `print sounds` and `expect sound`).
//
// A clip is loaded the first time it is played. A clip that is missing or unreadable is bad authored
// data: it is reported once, naming the object that asked for it, and stays silent; nothing stops.
//
//   world.add_system<AudioSystem>(asset_registry);
//   if (windowed) world.system<AudioSystem>()->open_device(std::make_unique<MixerOutput>());  // failure: recorded only
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/status.h"
#include "engine/scene/refs.h"
#include "engine/scene/world.h"

namespace fd {

// One sound that started.
struct PlayedSound {
  std::string clip;
  float volume = 1;    // as it is heard, 0..1
  double time = 0;     // the world's (scaled) time when it started
  bool loop = false;
  std::string source;  // path of the object that played it
};

// A sound that is playing or has played; 0 is none. Ids are never reused.
using VoiceId = uint32_t;

class AssetRegistry;

class AudioSystem : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Audio;
  // Clips are the registry's sounds; it must outlive the system. A name it does not know is a
  // missing clip.
  explicit AudioSystem(const AssetRegistry& assets);
  // Clips are <sounds_dir>/<name>.wav (tools and tests).
  explicit AudioSystem(std::string sounds_dir);
  ~AudioSystem() override;

  // Opens `output` and plays through it from now on; looping voices started before it (the first
  // scene's music) start on it. On failure says so in one line, drops it and stays record-only.
  // Once a device is open, another call changes nothing.
  Status open_device(std::unique_ptr<AudioOutput> output);
  bool has_device() const { return device_ != nullptr; }

  // Starts a clip at a volume (0..1), once or looping. 0 for no clip, or one that cannot be played.
  VoiceId play(const SoundAsset& clip, float volume, bool loop, std::string_view source);
  void stop(VoiceId voice);
  void set_volume(VoiceId voice, float volume);
  // The player's volumes (0..1) over every voice's own: `music` for looping voices (the game's only
  // loops are its tunes), `sounds` for the rest. Heard at once on what plays; the record of played
  // sounds keeps the volumes the game asked for.
  void set_gains(float music, float sounds);
  float music_gain() const { return music_gain_; }
  float sound_gain() const { return sound_gain_; }
  // A looping voice plays until stopped; another until its clip's length has passed.
  bool is_playing(VoiceId voice) const;

  // Every sound started since the start or the last clear, in order.
  const std::vector<PlayedSound>& played() const { return played_; }
  bool was_played(std::string_view clip) const;
  void clear_played() { played_.clear(); }

  // Where problems go (missing clips, no device, every channel busy); standard error unless set. The
  // app reports them once each through the world's problems: busy channels say the same line again
  // whenever a sound is dropped.
  void set_report(Problems::Sink report) { report_ = std::move(report); }

  // Follows the world's clock, and pauses everything while the app is in the background.
  void begin_frame(World& world) override;

 private:
  struct Clip;
  struct Voice {
    VoiceId id;
    size_t clip;
    bool loop;
    double started;  // unscaled seconds: sound plays in real time, whatever the time scale
    int channel;     // -1 without a device
    float volume;    // 0..1, the latest asked for
    std::string source;
  };
  int find_clip(const SoundAsset& clip, std::string_view source);  // its index; -1 if it cannot play
  bool load(Clip& clip, std::string_view source);
  const Voice* voice(VoiceId id) const;
  Voice* voice(VoiceId id);
  int start_on_device(Clip& clip, float volume, bool loop, VoiceId id);
  float gain(bool loop) const { return loop ? music_gain_ : sound_gain_; }

  std::string path_of(const std::string& name) const;
  void report(const std::string& line) const;

  const AssetRegistry* assets_ = nullptr;
  std::string sounds_dir_;
  // Declared before the clips, so that it goes after them: a clip belongs to its device.
  std::unique_ptr<AudioOutput> device_;
  std::vector<VoiceId> channel_voice_;  // with a device: who started what plays on each channel
  std::vector<std::unique_ptr<Clip>> clips_;
  std::vector<Voice> voices_;  // started and not yet known to be over
  std::vector<PlayedSound> played_;
  Problems::Sink report_ = Problems::standard_error();
  VoiceId next_voice_ = 1;
  double time_ = 0, clock_ = 0;
  float music_gain_ = 1, sound_gain_ = 1;
  bool paused_ = false;
};

}  // namespace fd

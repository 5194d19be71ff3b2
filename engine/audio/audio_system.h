#pragma once
// Sound: clips by name from the sounds folder (<name>.wav), mixed by SDL_mixer on channels of their
// own, so one-shots and looping players (the music) sound together.
//
// The device opens only when the app asks (windowed runs). Until then, or when no device opens (one
// line on standard error), nothing is heard and the system keeps time itself; either way every
// sound that starts is recorded, so headless runs and tests can check what played (the console's
// `print sounds` and `expect sound`).
//
// A clip is loaded the first time it is played. A clip that is missing or unreadable is bad authored
// data: it is reported once, naming the object that asked for it, and stays silent; nothing stops.
//
//   world.add_system<AudioSystem>(asset_registry);
//   if (windowed) world.system<AudioSystem>()->open_device();   // failure: recorded only
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  // Opens the default output device. On failure says so in one line and stays record-only.
  Status open_device();
  bool has_device() const { return device_ != nullptr; }

  // Starts a clip at a volume (0..1), once or looping. 0 for no clip, or one that cannot be played.
  VoiceId play(const SoundAsset& clip, float volume, bool loop, std::string_view source);
  void stop(VoiceId voice);
  void set_volume(VoiceId voice, float volume);
  // A looping voice plays until stopped; another until its clip's length has passed.
  bool is_playing(VoiceId voice) const;

  // Every sound started since the start or the last clear, in order.
  const std::vector<PlayedSound>& played() const { return played_; }
  bool was_played(std::string_view clip) const;
  void clear_played() { played_.clear(); }

  // Where problems go (missing clips, no device); standard error unless set.
  void set_report(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  // Follows the world's clock, and pauses everything while the app is in the background.
  void begin_frame(World& world) override;

 private:
  struct Clip;
  struct Device;
  struct Voice {
    VoiceId id;
    size_t clip;
    bool loop;
    double started;  // unscaled seconds: sound plays in real time, whatever the time scale
    int channel;     // -1 without a device
  };
  int find_clip(const SoundAsset& clip, std::string_view source);  // its index; -1 if it cannot play
  bool load(Clip& clip, std::string_view source);
  const Voice* voice(VoiceId id) const;
  int start_on_device(Clip& clip, float volume, bool loop, VoiceId id);

  std::string path_of(const std::string& name) const;

  const AssetRegistry* assets_ = nullptr;
  std::string sounds_dir_;
  std::vector<std::unique_ptr<Clip>> clips_;
  std::vector<Voice> voices_;  // started and not yet known to be over
  std::vector<PlayedSound> played_;
  std::unique_ptr<Device> device_;
  std::function<void(const std::string&)> report_;
  VoiceId next_voice_ = 1;
  double time_ = 0, clock_ = 0;
  bool paused_ = false;
  bool reported_busy_ = false;
};

}  // namespace fd

#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/wav_info.h"
#include "engine/data/asset_registry.h"

namespace fd {
namespace {

float clamp_volume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

struct AudioSystem::Clip {
  std::string name;
  std::string path;
  bool probed = false;  // its file was read (headless: only for its length)
  bool failed = false;  // missing or unreadable: silent from now on, reported once
  double seconds = 0;
  std::unique_ptr<OutputClip> sound;  // with a device only
};

AudioSystem::AudioSystem(std::string sounds_dir)
    : sounds_dir_(std::move(sounds_dir)) {}

void AudioSystem::report(const std::string& line) const {
  if (report_) report_(line);
}

AudioSystem::AudioSystem(const AssetRegistry& assets) : AudioSystem(std::string()) { assets_ = &assets; }

// With a registry, an unknown name gives an empty path, which load turns into its own error
// message.
std::string AudioSystem::path_of(const std::string& name) const {
  if (!assets_) return sounds_dir_ + "/" + name + ".wav";
  const std::string* path = assets_->path(AssetKind::Sound, name);
  return path ? *path : std::string();
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  for (size_t channel = 0; channel < channel_voice_.size(); ++channel) device_->stop(int(channel));
  clips_.clear();  // clips go before the device that they were converted for
  device_.reset();
}

Status AudioSystem::open_device(std::unique_ptr<AudioOutput> output) {
  if (device_) return Status::ok();
  Status opened = output ? output->open() : Status::error("none was given");
  if (!opened) {
    Status st = Status::error("no audio device (" + opened.message() + "): sounds are recorded, not heard");
    report(st.message());
    return st;
  }
  device_ = std::move(output);
  channel_voice_.assign(size_t(std::max(device_->channels(), 0)), 0);
  if (paused_) device_->pause_all();
  // Clips read for their length alone are loaded again, converted for the device, when next played.
  // The scene that the app starts in plays its music as it loads, before the window and the device
  // open: a loop that is going starts on the device now, from its top, at its latest volume.
  // One-shots are not started late; they end with the next frame.
  for (Voice& v : voices_) {
    Clip& clip = *clips_[v.clip];
    if (v.loop && v.channel < 0 && !clip.failed && load(clip, v.source)) {
      v.channel = start_on_device(clip, v.volume * gain(true), true, v.id);
    }
  }
  return Status::ok();
}

bool AudioSystem::was_played(std::string_view clip) const {
  return std::any_of(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; });
}

// Clips are added but not removed until the system is destroyed, so an index stays valid in an
// asset's slot and in a Voice. The name check is needed because the slot may hold another system's
// index.
int AudioSystem::find_clip(const SoundAsset& asset, std::string_view source) {
  // The slot is a cache of this system's index; a clip asset seen by another world's system is looked up again.
  size_t index = clips_.size();
  if (asset.slot >= 0 && size_t(asset.slot) < clips_.size() && clips_[size_t(asset.slot)]->name == asset.name) {
    index = size_t(asset.slot);
  } else {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name == asset.name; });
    index = size_t(it - clips_.begin());
    if (it == clips_.end()) {
      auto clip = std::make_unique<Clip>();
      clip->name = asset.name;
      clip->path = path_of(asset.name);
      clips_.push_back(std::move(clip));
    }
    asset.slot = int(index);
  }
  Clip& clip = *clips_[index];
  // A clip that failed before returns here without another load, which is why it is reported only
  // once.
  if (clip.failed || !load(clip, source)) return -1;
  return int(index);
}

bool AudioSystem::load(Clip& clip, std::string_view source) {
  std::string error;
  if (clip.path.empty()) {
    error = "no sound of that name among the assets";
  } else if (device_ && !clip.sound) {
    if (Status st = device_->load(clip.path, clip.sound); st) clip.seconds = clip.sound->seconds();
    else error = st.message();
  } else if (!device_ && !clip.probed) {
    WavInfo wav;
    if (Status st = read_wav_info(clip.path, wav); st) clip.seconds = wav.seconds();
    else error = st.message();
  }
  clip.probed = true;
  if (error.empty()) return true;
  clip.failed = true;
  report(std::string(source) + ": sound '" + clip.name + "' cannot be played: " +
          (clip.path.empty() ? "" : clip.path + ": ") + error);
  return false;
}

VoiceId AudioSystem::play(const SoundAsset& asset, float volume, bool loop, std::string_view source) {
  if (asset.is_none()) return 0;
  int index = find_clip(asset, source);
  if (index < 0) return 0;
  Clip& clip = *clips_[size_t(index)];
  VoiceId id = next_voice_++;
  int channel = device_ ? start_on_device(clip, clamp_volume(volume) * gain(loop), loop, id) : -1;
  voices_.push_back({id, size_t(index), loop, clock_, channel, clamp_volume(volume), std::string(source)});
  // Recorded whether or not a channel was free: headless and windowed runs keep the same record.
  played_.push_back({clip.name, clamp_volume(volume), time_, loop, std::string(source)});
  return id;
}

int AudioSystem::start_on_device(Clip& clip, float volume, bool loop, VoiceId id) {
  // The volume is set on a free channel before the clip starts there, so no sample plays too loud.
  int channel = device_->free_channel();
  if (channel < 0 || size_t(channel) >= channel_voice_.size()) {
    report("all " + std::to_string(channel_voice_.size()) + " sound channels are busy: sounds are dropped");
    return -1;
  }
  if (!device_->play(channel, *clip.sound, clamp_volume(volume), loop)) return -1;
  channel_voice_[size_t(channel)] = id;
  return channel;
}

const AudioSystem::Voice* AudioSystem::voice(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

AudioSystem::Voice* AudioSystem::voice(VoiceId id) {
  return const_cast<Voice*>(std::as_const(*this).voice(id));
}

bool AudioSystem::is_playing(VoiceId id) const {
  const Voice* v = voice(id);
  if (!v) return false;
  if (device_) {
    return v->channel >= 0 && channel_voice_[size_t(v->channel)] == id && device_->is_playing(v->channel);
  }
  return v->loop || clock_ - v->started < clips_[v->clip]->seconds;
}

void AudioSystem::stop(VoiceId id) {
  const Voice* v = voice(id);
  if (!v) return;
  if (device_ && v->channel >= 0 && channel_voice_[size_t(v->channel)] == id) {
    device_->stop(v->channel);
    channel_voice_[size_t(v->channel)] = 0;
  }
  std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
}

void AudioSystem::set_volume(VoiceId id, float volume) {
  Voice* v = voice(id);
  if (!v) return;
  v->volume = clamp_volume(volume);
  if (device_ && v->channel >= 0 && channel_voice_[size_t(v->channel)] == id) {
    device_->set_volume(v->channel, v->volume * gain(v->loop));
  }
}

void AudioSystem::set_gains(float music, float sounds) {
  music_gain_ = clamp_volume(music);
  sound_gain_ = clamp_volume(sounds);
  if (!device_) return;
  for (const Voice& v : voices_) {
    if (v.channel >= 0 && channel_voice_[size_t(v.channel)] == v.id) device_->set_volume(v.channel, v.volume * gain(v.loop));
  }
}

void AudioSystem::begin_frame(World& world) {
  time_ = world.time().time;
  clock_ = world.time().unscaled_time;
  std::erase_if(voices_, [this](const Voice& v) { return !is_playing(v.id); });
  // In the background, under a page of another app, or away from a scene that holds: the game's
  // sounds wait.
  bool hold = !world.app().foreground() || world.app().held();
  if (device_ && hold != paused_) {
    if (hold) device_->pause_all();
    else device_->resume_all();
  }
  paused_ = hold;
}

}  // namespace fd

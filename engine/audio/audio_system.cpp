#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/data/asset_registry.h"

namespace fd {
namespace {

// Enough for the music, an engine loop and a burst of clicks and cheers at once.
constexpr int kChannels = 24;
constexpr int kRate = 44100;

float clamp_volume(float v) { return std::clamp(v, 0.0f, 1.0f); }
int mixer_volume(float v) { return int(clamp_volume(v) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

struct AudioSystem::Clip {
  std::string name;
  std::string path;
  bool probed = false;  // its file was read (headless: only for its length)
  bool failed = false;  // missing or unreadable: silent from now on, reported once
  double seconds = 0;
  Mix_Chunk* chunk = nullptr;  // with a device only
  ~Clip() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct AudioSystem::Device {
  std::vector<VoiceId> channel_voice = std::vector<VoiceId>(kChannels, 0);  // who started what plays there
  int rate = kRate;
  int channels = 2;
  int bytes_per_frame = 4;
};

AudioSystem::AudioSystem(std::string sounds_dir)
    : sounds_dir_(std::move(sounds_dir)) {}

void AudioSystem::report(const std::string& line) const {
  if (report_) report_(line);
}

AudioSystem::AudioSystem(const AssetRegistry& assets) : AudioSystem(std::string()) { assets_ = &assets; }

std::string AudioSystem::path_of(const std::string& name) const {
  if (!assets_) return sounds_dir_ + "/" + name + ".wav";
  const std::string* path = assets_->path(AssetKind::Sound, name);
  return path ? *path : std::string();
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  clips_.clear();  // chunks go before the device that they were converted for
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Status AudioSystem::open_device() {
  if (device_) return Status::ok();
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
  } else if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!reason.empty()) {
    Status st = Status::error("no audio device (" + reason + "): sounds are recorded, not heard");
    report(st.message());
    return st;
  }
  Mix_AllocateChannels(kChannels);
  device_ = std::make_unique<Device>();
  Uint16 format = 0;
  Mix_QuerySpec(&device_->rate, &format, &device_->channels);
  device_->bytes_per_frame = device_->channels * int(SDL_AUDIO_BITSIZE(format) / 8);
  // Clips read for their length alone are loaded again, converted for the device, when next played.
  return Status::ok();
}

bool AudioSystem::was_played(std::string_view clip) const {
  return std::any_of(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; });
}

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
  if (clip.failed || !load(clip, source)) return -1;
  return int(index);
}

bool AudioSystem::load(Clip& clip, std::string_view source) {
  std::string error;
  if (clip.path.empty()) {
    error = "no sound of that name among the assets";
  } else if (device_ && !clip.chunk) {
    clip.chunk = Mix_LoadWAV(clip.path.c_str());
    if (clip.chunk) clip.seconds = double(clip.chunk->alen) / (double(device_->rate) * device_->bytes_per_frame);
    else error = Mix_GetError();
  } else if (!device_ && !clip.probed) {
    SDL_AudioSpec wav_format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(clip.path.c_str(), &wav_format, &samples, &bytes)) {
      clip.seconds = double(bytes) / (double(wav_format.freq) * wav_format.channels * (SDL_AUDIO_BITSIZE(wav_format.format) / 8));
      SDL_FreeWAV(samples);
    } else {
      error = SDL_GetError();
    }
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
  int channel = device_ ? start_on_device(clip, volume, loop, id) : -1;
  voices_.push_back({id, size_t(index), loop, clock_, channel});
  // Recorded whether or not a channel was free: headless and windowed runs keep the same record.
  played_.push_back({clip.name, clamp_volume(volume), time_, loop, std::string(source)});
  return id;
}

int AudioSystem::start_on_device(Clip& clip, float volume, bool loop, VoiceId id) {
  // The volume is set on a free channel before the clip starts there, so no sample plays too loud.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    report("all " + std::to_string(kChannels) + " sound channels are busy: sounds are dropped");
    return -1;
  }
  Mix_Volume(channel, mixer_volume(volume));
  if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0) return -1;
  device_->channel_voice[size_t(channel)] = id;
  return channel;
}

const AudioSystem::Voice* AudioSystem::voice(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

bool AudioSystem::is_playing(VoiceId id) const {
  const Voice* v = voice(id);
  if (!v) return false;
  if (device_) {
    return v->channel >= 0 && device_->channel_voice[size_t(v->channel)] == id && Mix_Playing(v->channel);
  }
  return v->loop || clock_ - v->started < clips_[v->clip]->seconds;
}

void AudioSystem::stop(VoiceId id) {
  const Voice* v = voice(id);
  if (!v) return;
  if (device_ && v->channel >= 0 && device_->channel_voice[size_t(v->channel)] == id) {
    Mix_HaltChannel(v->channel);
    device_->channel_voice[size_t(v->channel)] = 0;
  }
  std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
}

void AudioSystem::set_volume(VoiceId id, float volume) {
  const Voice* v = voice(id);
  if (v && device_ && v->channel >= 0 && device_->channel_voice[size_t(v->channel)] == id) {
    Mix_Volume(v->channel, mixer_volume(volume));
  }
}

void AudioSystem::begin_frame(World& world) {
  time_ = world.time().time;
  clock_ = world.time().unscaled_time;
  std::erase_if(voices_, [this](const Voice& v) { return !is_playing(v.id); });
  bool background = !world.app().foreground();
  if (device_ && background != paused_) {
    if (background) Mix_Pause(-1);
    else Mix_Resume(-1);
  }
  paused_ = background;
}

}  // namespace fd

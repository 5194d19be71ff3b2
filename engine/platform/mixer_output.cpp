#include "engine/platform/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace fd {
namespace {

constexpr int kRate = 44100;

int mixer_volume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class MixerClip : public OutputClip {
 public:
  MixerClip(Mix_Chunk* chunk, double seconds) : OutputClip(seconds), chunk_(chunk) {}
  ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
  MixerClip(const MixerClip&) = delete;
  MixerClip& operator=(const MixerClip&) = delete;
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

}  // namespace

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Status MixerOutput::open() {
  if (open_) return Status::ok();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::error(SDL_GetError());
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Status st = Status::error(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return st;
  }
  Mix_AllocateChannels(channels_);
  Uint16 format = 0;
  int device_channels = 2;
  Mix_QuerySpec(&rate_, &format, &device_channels);
  bytes_per_frame_ = device_channels * int(SDL_AUDIO_BITSIZE(format) / 8);
  open_ = true;
  return Status::ok();
}

Status MixerOutput::load(const std::string& path, std::unique_ptr<OutputClip>& out) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return Status::error(Mix_GetError());
  // The chunk holds the samples converted for the device, so its length follows from the device's.
  double seconds = double(chunk->alen) / (double(rate_) * bytes_per_frame_);
  out = std::make_unique<MixerClip>(chunk, seconds);
  return Status::ok();
}

int MixerOutput::free_channel() const { return Mix_GroupAvailable(-1); }

bool MixerOutput::play(int channel, const OutputClip& clip, float volume, bool loop) {
  // Only this output's clips come back to it.
  Mix_Volume(channel, mixer_volume(volume));
  return Mix_PlayChannel(channel, static_cast<const MixerClip&>(clip).chunk(), loop ? -1 : 0) >= 0;
}

bool MixerOutput::is_playing(int channel) const { return Mix_Playing(channel) != 0; }
void MixerOutput::stop(int channel) { Mix_HaltChannel(channel); }
void MixerOutput::set_volume(int channel, float volume) { Mix_Volume(channel, mixer_volume(volume)); }
void MixerOutput::pause_all() { Mix_Pause(-1); }
void MixerOutput::resume_all() { Mix_Resume(-1); }

}  // namespace fd

#include "engine/platform/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace fd {

// SDL_mixer is loaded when the device opens, not with the executable: it brings in eighteen
// libraries SDL itself does without (codecs, a synthesiser, GLib, JACK), whose loading and start-up
// code took 20 to 30 ms before the first frame. The library stays loaded once opened: its chunks and its
// callbacks may outlive any one output.
struct MixerApi {
  decltype(&Mix_OpenAudio) open_audio = nullptr;
  decltype(&Mix_CloseAudio) close_audio = nullptr;
  decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
  decltype(&Mix_QuerySpec) query_spec = nullptr;
  decltype(&Mix_LoadWAV_RW) load_wav_rw = nullptr;
  decltype(&Mix_FreeChunk) free_chunk = nullptr;
  decltype(&Mix_GroupAvailable) group_available = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) play_channel_timed = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_HaltChannel) halt_channel = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
};

namespace {

constexpr int kRate = 44100;

// The table of a loaded library, by its file name; nullptr and `error` set when it cannot be used.
const MixerApi* load_mixer(const std::string& library, std::string& error) {
  // One library name per process in practice; a second name (a test's missing one) is looked at alone.
  static std::string loaded_name;
  static MixerApi api;
  if (api.open_audio && library == loaded_name) return &api;
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load the sound mixer " + library + ": " + (why ? why : "no reason given");
    return nullptr;
  }
  MixerApi found;
  bool complete = true;
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
    if (!fn) {
      if (complete) error = "the sound mixer " + library + " has no " + name;
      complete = false;
    }
  };
  get(found.open_audio, "Mix_OpenAudio");
  get(found.close_audio, "Mix_CloseAudio");
  get(found.allocate_channels, "Mix_AllocateChannels");
  get(found.query_spec, "Mix_QuerySpec");
  get(found.load_wav_rw, "Mix_LoadWAV_RW");
  get(found.free_chunk, "Mix_FreeChunk");
  get(found.group_available, "Mix_GroupAvailable");
  get(found.volume, "Mix_Volume");
  get(found.play_channel_timed, "Mix_PlayChannelTimed");
  get(found.playing, "Mix_Playing");
  get(found.halt_channel, "Mix_HaltChannel");
  get(found.pause, "Mix_Pause");
  get(found.resume, "Mix_Resume");
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  api = found;
  loaded_name = library;
  return &api;
}

int mixer_volume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class MixerClip : public OutputClip {
 public:
  MixerClip(const MixerApi& api, Mix_Chunk* chunk, double seconds) : OutputClip(seconds), api_(api), chunk_(chunk) {}
  ~MixerClip() override { api_.free_chunk(chunk_); }  // halts any channel still playing it
  MixerClip(const MixerClip&) = delete;
  MixerClip& operator=(const MixerClip&) = delete;
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  const MixerApi& api_;
  Mix_Chunk* chunk_;
};

}  // namespace

MixerOutput::~MixerOutput() {
  if (!open_) return;
  api_->halt_channel(-1);
  api_->close_audio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Status MixerOutput::open() {
  if (open_) return Status::ok();
  std::string error;
  const MixerApi* api = load_mixer(library_, error);
  if (!api) return Status::error(error);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::error(SDL_GetError());
  if (api->open_audio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Status st = Status::error(SDL_GetError());  // SDL_mixer's errors are SDL's
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return st;
  }
  api->allocate_channels(channels_);
  Uint16 format = 0;
  int device_channels = 2;
  api->query_spec(&rate_, &format, &device_channels);
  bytes_per_frame_ = device_channels * int(SDL_AUDIO_BITSIZE(format) / 8);
  api_ = api;
  open_ = true;
  return Status::ok();
}

Status MixerOutput::load(const std::string& path, std::unique_ptr<OutputClip>& out) {
  if (!open_) return Status::error("the sound mixer is not open");
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Status::error(SDL_GetError());
  Mix_Chunk* chunk = api_->load_wav_rw(file, 1);  // closes the file, loaded or not
  if (!chunk) return Status::error(SDL_GetError());
  // The chunk holds the samples converted for the device, so its length follows from the device's.
  double seconds = double(chunk->alen) / (double(rate_) * bytes_per_frame_);
  out = std::make_unique<MixerClip>(*api_, chunk, seconds);
  return Status::ok();
}

int MixerOutput::free_channel() const { return api_->group_available(-1); }

bool MixerOutput::play(int channel, const OutputClip& clip, float volume, bool loop) {
  // Only this output's clips come back to it.
  api_->volume(channel, mixer_volume(volume));
  return api_->play_channel_timed(channel, static_cast<const MixerClip&>(clip).chunk(), loop ? -1 : 0, -1) >= 0;
}

bool MixerOutput::is_playing(int channel) const { return api_->playing(channel) != 0; }
void MixerOutput::stop(int channel) { api_->halt_channel(channel); }
void MixerOutput::set_volume(int channel, float volume) { api_->volume(channel, mixer_volume(volume)); }
void MixerOutput::pause_all() { api_->pause(-1); }
void MixerOutput::resume_all() { api_->resume(-1); }

}  // namespace fd

#pragma once
// The device that sound is heard on, as the audio system sees it: a mixer of a fixed number of
// channels, each playing one loaded clip at its own volume. The platform module implements it over
// SDL_mixer; tests hand in fakes. The audio system owns the output and keeps the books (which voice
// plays on which channel); the output only mixes.
//
// Clips belong to the output that loaded them: free them (drop the handle) before the output goes.
#include <memory>
#include <string>

#include "engine/core/status.h"

namespace fd {

// A clip converted for one output; what is inside is the output's business.
class OutputClip {
 public:
  virtual ~OutputClip() = default;
  double seconds() const { return seconds_; }  // its length as the device plays it

 protected:
  explicit OutputClip(double seconds) : seconds_(seconds) {}

 private:
  double seconds_;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the device; says why when it cannot. Nothing else is called before it succeeds.
  virtual Status open() = 0;
  // How many clips can sound at once: channels are 0 .. channels() - 1.
  virtual int channels() const = 0;

  // Loads a sound file for this device, or says why it cannot (missing, unreadable, unknown kind).
  virtual Status load(const std::string& path, std::unique_ptr<OutputClip>& out) = 0;

  // A channel that plays nothing now, or -1 when every channel is busy.
  virtual int free_channel() const = 0;
  // Starts `clip` on `channel` at `volume` (0..1), once or until stopped. The volume is set before
  // the first sample plays. False when the mixer refuses.
  virtual bool play(int channel, const OutputClip& clip, float volume, bool loop) = 0;
  virtual bool is_playing(int channel) const = 0;
  virtual void stop(int channel) = 0;
  virtual void set_volume(int channel, float volume) = 0;

  // Holds and lets go of every channel at once (the app in the background).
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
};

}  // namespace fd

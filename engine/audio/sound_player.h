#pragma once
// A source of sound on an object: its own clip, played once or looping (the game's music is a
// looping player on an object kept across scenes), and one-shots of any clip (clicks, cheers) that
// play out beside it. Scene fields: clip, volume, loop, playOnAwake.
//
// Like the object's other behaviour it sounds only while active and enabled: asking a disabled
// player, or one on an inactive object, does nothing; disabling it stops its own clip, while
// one-shots already started play out.
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class SoundPlayer : public Component {
 public:
  SoundAsset clip;
  float volume = 1;            // 0..1; changes apply to the playing clip from the next frame
  bool loop = false;
  bool play_on_awake = false;  // "playOnAwake": play the clip each time the player is enabled

  // The player's clip from its start (a playing one starts over).
  void Play();
  void Stop();
  bool is_playing() const;
  // A clip once, at `volume_scale` times the player's volume; the player's own clip plays on.
  void play_one_shot(const SoundAsset& one_shot, float volume_scale = 1);
  // The same by clip name at the player's volume, for button bindings and the console.
  void PlayOneShot(const std::string& clip_name);

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void update() override;

  static void describe(TypeBuilder<SoundPlayer>& t);

 private:
  AudioSystem* audio() const;

  VoiceId voice_ = 0;
  float applied_volume_ = 1;
};

}  // namespace fd

/*
 * Drives one AudioSystem voice for the player's own clip and fires one-shots whose voices are not
 * kept. Enabling may start the clip through Play; disabling and destroying both go through Stop,
 * and update passes on volume changes made in between.
 */
#include "engine/audio/sound_player.h"

#include "engine/scene/world.h"

namespace fd {

AudioSystem* SoundPlayer::audio() const { return world().system<AudioSystem>(); }

void SoundPlayer::Play() {
  AudioSystem* a = audio();
  if (!a || !is_active_and_enabled()) return;
  // The old voice must go first: voice_ is overwritten next, and Stop could no longer reach it.
  a->stop(voice_);
  voice_ = a->play(clip, volume, loop, object().path());
  applied_volume_ = volume;
}

void SoundPlayer::Stop() {
  if (AudioSystem* a = audio()) a->stop(voice_);
  voice_ = 0;
}

bool SoundPlayer::is_playing() const {
  AudioSystem* a = audio();
  return a && voice_ && a->is_playing(voice_);
}

void SoundPlayer::play_one_shot(const SoundAsset& one_shot, float volume_scale) {
  AudioSystem* a = audio();
  if (!a || !is_active_and_enabled()) return;
  // The returned voice is dropped, so Stop and update do not touch a one-shot.
  a->play(one_shot, volume * volume_scale, false, object().path());
}

void SoundPlayer::PlayOneShot(const std::string& clip_name) { play_one_shot(SoundAsset{clip_name}); }

void SoundPlayer::on_enable() {
  if (play_on_awake) Play();
}

void SoundPlayer::on_disable() { Stop(); }
void SoundPlayer::on_destroy() { Stop(); }

void SoundPlayer::update() {
  if (voice_ && volume != applied_volume_) {
    if (AudioSystem* a = audio()) a->set_volume(voice_, volume);
    // Remembered so that set_volume is called on a change, not every frame.
    applied_volume_ = volume;
  }
}

void SoundPlayer::describe(TypeBuilder<SoundPlayer>& t) {
  t.field("clip", &SoundPlayer::clip)
      .field("volume", &SoundPlayer::volume)
      .field("loop", &SoundPlayer::loop)
      .field("playOnAwake", &SoundPlayer::play_on_awake);
  t.op("Play", &SoundPlayer::Play).op("Stop", &SoundPlayer::Stop).op("PlayOneShot", &SoundPlayer::PlayOneShot);
}

}  // namespace fd

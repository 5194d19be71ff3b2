/*
 * Computes one pose per rig part from the playing clip, blended with a frozen copy of the pose
 * shown when it began. Each advance moves the time, samples the tracks, applies the fade and
 * returns the root's forward distance.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>

namespace fd {

void ClipPlayer::play(const Clip& clip, const RigBinding& rig, float rate, bool looping, float fade) {
  pose_.resize(rig.size());
  from_ = pose_;
  from_velocity_ = velocity_;
  clip_ = &clip;
  rate_ = rate;
  looping_ = looping;
  // A loop played backwards starts at 0, since its duration wraps there; the first negative step
  // then wraps to just before the end.
  time_ = rate < 0 ? (looping ? clip.local_time(clip.duration, true) : clip.duration) : 0.0f;
  fade_ = std::max(0.0f, fade);
  faded_ = 0;
  track_parts_.clear();
  for (const ClipTrack& t : clip.tracks) track_parts_.push_back(rig.find(t.part));
}

void ClipPlayer::set_time(float seconds) {
  if (clip_) time_ = clip_->local_time(seconds, looping_);
}

bool ClipPlayer::finished() const {
  if (!clip_ || looping_) return false;
  return rate_ >= 0 ? time_ >= clip_->duration : time_ <= 0;
}

float ClipPlayer::advance(float seconds) {
  if (!clip_) return 0;
  float step = seconds * rate_;
  float played;
  if (looping_) {
    time_ = clip_->local_time(time_ + step, true);
    played = step;
  } else {
    float before = time_;
    time_ = clip_->local_time(time_ + step, false);
    played = time_ - before;
  }
  // Fades run on playback seconds, unaffected by the clip's rate or direction.
  faded_ += std::fabs(seconds);
  float w = weight();

  std::fill(pose_.begin(), pose_.end(), PartPose{});
  for (size_t i = 0; i < track_parts_.size(); ++i) {
    int p = track_parts_[i];
    if (p >= 0 && size_t(p) < pose_.size()) pose_[size_t(p)] = clip_->sample(clip_->tracks[i], time_, looping_);
  }
  if (w < 1) {
    for (size_t i = 0; i < pose_.size() && i < from_.size(); ++i) pose_[i] = blend(from_[i], pose_[i], w);
  }

  // At w = 0.5 and rate 1, a 0.1 s step fading from 1 m/s to 2 m/s moves 0.1 + 0.05 = 0.15 m.
  float moved = w * played * clip_->root_speed + (1 - w) * from_velocity_ * seconds;
  if (seconds != 0) velocity_ = moved / seconds;
  return moved;
}

}  // namespace fd

#pragma once
// Plays one clip at a time on a bound rig. A new clip cross-fades from the pose shown when it
// starts: that pose is held and blended out while the new clip plays in, so starting another fade in
// the middle of one never makes the rig jump.
#include <algorithm>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/rig_binding.h"

namespace fd {

class ClipPlayer {
 public:
  // Cross-fade of the operations that take no fade time (seconds).
  static constexpr float kDefaultFade = 0.25f;

  // Starts `clip` from its start, or from its end when rate < 0 (played backwards). `rate` is clip
  // seconds per playback second. With fade > 0 the pose blends in over that many playback seconds.
  // The rig must have bound the clip's parts; the clip must outlive its playing.
  void play(const Clip& clip, const RigBinding& rig, float rate, bool looping, float fade);
  void set_rate(float rate) { rate_ = rate; }
  // Jumps to `seconds` into the clip (wrapped into a looping clip, clamped into one that does not),
  // without disturbing a fade that is under way.
  void set_time(float seconds);

  // Moves on by `seconds` of playback time (negative runs time backwards) and computes the pose.
  // Returns how far the root moves forward for it, in metres (root speed × clip time played).
  float advance(float seconds);

  // One entry per part of the rig, as of the last advance.
  const std::vector<PartPose>& pose() const { return pose_; }
  const Clip* clip() const { return clip_; }
  float time() const { return time_; }  // clip seconds, inside the clip
  float rate() const { return rate_; }
  bool looping() const { return looping_; }
  // Share of the clip now playing in the pose: 0 at the start of a fade, 1 once it is over.
  float weight() const { return fade_ > 0 ? std::min(1.0f, faded_ / fade_) : 1.0f; }
  // A clip that does not loop has reached its end (its start, played backwards).
  bool finished() const;

 private:
  const Clip* clip_ = nullptr;
  std::vector<int> track_parts_;  // rig part of each of the clip's tracks
  float time_ = 0;
  float rate_ = 1;
  bool looping_ = false;
  float fade_ = 0, faded_ = 0;
  std::vector<PartPose> pose_, from_;
  float velocity_ = 0, from_velocity_ = 0;  // root metres per playback second, now and when the fade began
};

}  // namespace fd

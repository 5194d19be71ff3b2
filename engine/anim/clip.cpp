#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace fd {
namespace {

Quat mix(Quat a, Quat b, float t) { return slerp(a, b, t); }
Vec3 mix(Vec3 a, Vec3 b, float t) { return lerp(a, b, t); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
Quat value_of(const RotationKey& k) { return k.rotation; }
Vec3 value_of(const PositionKey& k) { return k.offset; }
float value_of(const AlphaKey& k) { return k.alpha; }

float ease(float t, Easing easing) { return easing == Easing::Smooth ? t * t * (3 - 2 * t) : t; }

// Value between the keys around `time`; `Key` is one of the key types, never empty.
template <class Key>
auto sample_keys(const std::vector<Key>& keys, float time, float duration, bool looping, Easing easing) {
  const Key& first = keys.front();
  const Key& last = keys.back();
  if (keys.size() == 1) return value_of(first);
  float t0, t1;
  const Key *a, *b;
  if (time >= last.time || time < first.time) {
    if (!looping) return value_of(time < first.time ? first : last);
    // The wrap-around segment from the last key to the first key of the next cycle.
    a = &last;
    b = &first;
    t0 = last.time;
    t1 = first.time + duration;
    if (time < first.time) time += duration;
  } else {
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    b = &*next;
    a = &*(next - 1);
    t0 = a->time;
    t1 = b->time;
  }
  // A loop whose last key sits on its end and first on its start has a wrap segment of length 0.
  if (t1 - t0 <= 1e-6f) return value_of(*b);
  float f = std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f);
  return mix(value_of(*a), value_of(*b), ease(f, easing));
}

}  // namespace

PartPose blend(const PartPose& a, const PartPose& b, float w) {
  if (w >= 1) return b;
  if (w <= 0) return a;
  return {slerp(a.rotation, b.rotation, w), lerp(a.offset, b.offset, w), lerp(a.ui_offset, b.ui_offset, w),
          lerp(a.ui_scale, b.ui_scale, w), mix(a.alpha, b.alpha, w)};
}

float Clip::local_time(float time, bool looping) const {
  if (!looping) return std::clamp(time, 0.0f, duration);
  float t = std::fmod(time, duration);
  if (t < 0) t += duration;
  return t >= duration ? 0.0f : t;  // fmod of a value a hair below a multiple can round up to it
}

PartPose Clip::sample(const ClipTrack& track, float t, bool looping) const {
  PartPose pose;
  if (!track.rotations.empty()) pose.rotation = sample_keys(track.rotations, t, duration, looping, easing);
  if (!track.positions.empty()) pose.offset = sample_keys(track.positions, t, duration, looping, easing);
  if (!track.ui_offsets.empty()) pose.ui_offset = sample_keys(track.ui_offsets, t, duration, looping, easing);
  if (!track.ui_scales.empty()) pose.ui_scale = sample_keys(track.ui_scales, t, duration, looping, easing);
  if (!track.alphas.empty()) pose.alpha = sample_keys(track.alphas, t, duration, looping, easing);
  return pose;
}

}  // namespace fd

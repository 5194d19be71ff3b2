#pragma once
// A keyframed clip: turns and offsets of a rig's parts over time, and how fast it carries the rig
// forward (root motion).
//
// Keys are relative to the part's rest pose (its local transform when the rig was first bound): a
// rotation key turns the part on top of its rest rotation, a position key offsets it from its rest
// position in the parent's frame. So one clip fits rigs of different sizes (a child and a parent), and
// a part that a clip has no track for sits at rest.
//
// A track may also move an interface element (user-interface channels): an offset of its UiRect's
// position in canvas units, a factor on its UiRect's scale and a factor on its CanvasGroup's alpha,
// each again relative to the value the element had when the rig was first bound.
#include <string>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace fd {

// Where one part is, relative to its rest pose.
struct PartPose {
  Quat rotation;  // on top of the rest rotation
  Vec3 offset;    // added to the rest position, metres in the parent's frame
  Vec3 ui_offset;               // added to the rest UiRect position, canvas units (x, y; z is 0)
  Vec3 ui_scale{1.0f, 1.0f, 1.0f};  // times the rest UiRect scale, per axis (z is 1)
  float alpha = 1;              // times the rest CanvasGroup alpha
};

PartPose blend(const PartPose& a, const PartPose& b, float weight_of_b);

struct RotationKey {
  float time = 0;  // seconds from the clip's start
  Quat rotation;
};

struct PositionKey {
  float time = 0;
  Vec3 offset;
};

struct AlphaKey {
  float time = 0;
  float alpha = 1;
};

// Keys of one part, in increasing time. A channel without keys leaves that part of the pose at rest.
struct ClipTrack {
  std::string part;  // name of an object below the animated one; "." is the animated object itself
  std::vector<RotationKey> rotations;
  std::vector<PositionKey> positions;
  std::vector<PositionKey> ui_offsets;  // offsets of the UiRect position, canvas units
  std::vector<PositionKey> ui_scales;   // factors on the UiRect scale (x, y; z is 1)
  std::vector<AlphaKey> alphas;         // factors on the CanvasGroup alpha

  bool moves_transform() const { return !rotations.empty() || !positions.empty(); }
};

// How values move between two keys: straight, or easing out of one key and into the next.
enum class Easing { Linear, Smooth };

struct Clip {
  std::string name;
  float duration = 1;    // seconds, > 0
  bool loop = false;
  float root_speed = 0;  // metres per second along the object's forward while the clip plays at speed 1
  Easing easing = Easing::Linear;
  std::vector<ClipTrack> tracks;

  // Clip time for a play time: a loop wraps into [0, duration), otherwise it is held in [0, duration].
  float local_time(float time, bool looping) const;
  // The pose of one track at a local time. A loop also interpolates from its last key round to its
  // first, so a cycle need not repeat its first key at the end.
  PartPose sample(const ClipTrack& track, float local_time, bool looping) const;
};

}  // namespace fd

#pragma once
// The parts of one rig that clips move: objects found by name below the animated object once, kept
// by id with their rest pose (the local transform they had when first bound).
//
// A part is bound channel by channel as clips need them: its transform when a clip turns or moves it
// (a part that only has interface channels keeps its transform untouched), its UiRect when a clip
// offsets or scales it, its CanvasGroup when a clip fades it; each with the values it had then as
// its rest. Applying a pose writes only the bound channels, every step, so while a clip holds its
// last pose it also holds those values against other writers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/scene/handle.h"

namespace fd {

class World;

class RigBinding {
 public:
  // Binds the parts and channels that `clip` animates and are not bound yet: the first object of
  // that name below `root` (depth first, in child order), or root itself for ".". Returns what could
  // not be bound, one line each ("no part 'tail' below it", "no UiRect on part 'Panel'"); each is
  // said once, and a missing part or component is not searched for again.
  std::vector<std::string> bind(World& world, ObjectId root, const Clip& clip);
  // Index of a bound part (found or missing), or -1.
  int find(std::string_view part) const;
  size_t size() const { return parts_.size(); }
  // Sets the bound channels of every found part to its rest moved by pose[i]; parts and components
  // destroyed since are skipped.
  void apply(World& world, const std::vector<PartPose>& pose) const;

 private:
  struct Part {
    std::string name;
    ObjectId id;  // null when missing
    bool moves = false;  // some bound clip turns or moves its transform
    Quat rest_rotation;
    Vec3 rest_position;
    // Interface channels: bound (sought) or not; the component is null when the part has none.
    bool offsets = false, scales = false, fades = false;
    ComponentId ui_rect, group;
    Vec3 rest_ui_position;
    Vec3 rest_ui_scale{1.0f, 1.0f, 1.0f};
    float rest_alpha = 1;
  };
  // Binds the channels of `track` on an already found part.
  void bind_channels(World& world, Part& p, const ClipTrack& track, std::vector<std::string>& problems);
  std::vector<Part> parts_;
};

}  // namespace fd

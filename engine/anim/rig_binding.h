#pragma once
// The parts of one rig that clips move: objects found by name below the animated object once, kept
// by id with their rest pose (the local transform they had when first bound).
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
  // Binds the parts that `clip` animates and are not bound yet: the first object of that name below
  // `root` (depth first, in child order), or root itself for ".". Returns the names of the newly bound
  // parts that were not found; those stay known as missing and are not searched for again.
  std::vector<std::string> bind(World& world, ObjectId root, const Clip& clip);
  // Index of a bound part (found or missing), or -1.
  int find(std::string_view part) const;
  size_t size() const { return parts_.size(); }
  // Sets every found part to its rest pose moved by pose[i]; parts destroyed since are skipped.
  void apply(World& world, const std::vector<PartPose>& pose) const;

 private:
  struct Part {
    std::string name;
    ObjectId id;  // null when missing
    Quat rest_rotation;
    Vec3 rest_position;
  };
  std::vector<Part> parts_;
};

}  // namespace fd

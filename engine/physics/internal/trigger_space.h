#pragma once
// The overlap side of physics: trigger volumes and stand-ins for the bodies they detect, in a space
// of their own that nothing simulates. Each step the caller moves what moved and asks which pairs
// overlap now; only triggers against bodies are tested, never triggers against triggers. The answer
// is exact (shape against shape, not bounding boxes). Mesh shapes take no part: a body's other shapes
// still do. Our types only.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/pose.h"
#include "engine/physics/shape_desc.h"

namespace fd {

class TriggerSpace {
 public:
  using Handle = uint32_t;  // 0 is none
  enum class Role : uint8_t { Trigger, Body };

  TriggerSpace();
  ~TriggerSpace();
  TriggerSpace(const TriggerSpace&) = delete;
  TriggerSpace& operator=(const TriggerSpace&) = delete;

  // `key` is the caller's and comes back in overlaps. A trigger has one shape, a body any number.
  Handle add(Role role, uint32_t key, std::span<const ShapeDesc> shapes, Pose pose);
  void set_shapes(Handle handle, std::span<const ShapeDesc> shapes, Pose pose);
  void set_pose(Handle handle, Pose pose);
  void remove(Handle handle);

  // Asks for the memory that moving or testing the entry reads; a hint only.
  void prefetch(Handle handle) const;

  // (trigger key, body key) of every pair whose shapes overlap now, each once, in no order.
  void overlaps(std::vector<std::pair<uint32_t, uint32_t>>& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fd

#pragma once
// Marks a static box as part of what the navigation mesh is baked from: ground to walk on, or an
// obstacle to keep clear of. The box is in the object's own space, turned, scaled and placed with it:
//   {"type": "NavSurface", "area": "walkable", "size": [200, 1, 200]}
//   {"type": "NavSurface", "area": "obstacle", "size": [20, 4, 20], "center": [0, 2, 0]}
// The mesh is baked from where the surfaces are when it is baked (the first frame after a scene
// loads, or an explicit NavSystem::bake); moving one later changes nothing until the next bake.
// Enabling or disabling one asks for a bake at the start of the next frame.
#include <string>

#include "engine/core/status.h"
#include "engine/core/vec3.h"
#include "engine/nav/internal/nav_geometry.h"
#include "engine/scene/world.h"

namespace fd {

class NavSurface : public Component {
 public:
  std::string area = "walkable";  // "walkable" or "obstacle"
  Vec3 center;                    // of the box, from the object's origin, in its own space, metres
  Vec3 size = Vec3::one();        // edge lengths in its own space, metres; each above zero

  // Adds the box, in world space, or says why the fields make none (the caller names the object).
  Status add_to(NavGeometry& geometry) const;

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<NavSurface>& t);
};

}  // namespace fd

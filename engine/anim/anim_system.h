#pragma once
// The animation facility of a world: it owns the library of clips and controllers that the
// AnimationController and ClipAnimation components play. The app adds one to every world:
//   world.add_system<AnimSystem>(&asset_registry);
#include "engine/anim/anim_library.h"
#include "engine/scene/world.h"

namespace fd {

class AnimSystem : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Anim;
  explicit AnimSystem(const AssetRegistry* assets = nullptr) : library_(assets) {}
  AnimLibrary& library() { return library_; }

 private:
  AnimLibrary library_;
};

}  // namespace fd

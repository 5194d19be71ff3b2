#pragma once
// A headless world with physics and animation for the walking components: a floor, family members
// made of a character mover, a small rig with an animation controller (or clips) and the walking
// set, and the level controller's level number, at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/anim/clip_animation.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"

namespace fd::walking_test {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kSkin = 0.02f;  // the mover's gap above the floor it stands on

class WalkingWorld : public ::testing::Test {
 protected:
  WalkingWorld();

  // A solid box; `top` is the middle of its upper face.
  SceneObject& box(const std::string& name, Vec3 top, Vec3 size, const std::string& tag = "Untagged");
  SceneObject& floor(Vec3 top = {}, Vec3 size = {60, 1, 60}) { return box("Floor", top, size, "Ground"); }
  // A member with a 1.8 m capsule whose foot is its origin, facing `heading`, with the walking set
  // enabled; controller mode unless `clip_mode`.
  SceneObject& member(Vec3 feet, float heading = 0, bool clip_mode = false);
  // The level controller, only for its level number: disabled, so that it sets up nothing.
  void level(int number);

  void frames(int n);
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
  // Frames until `holds`; false if it did not within `limit` seconds.
  template <class Pred>
  bool until(Pred holds, float limit = 5) {
    for (int i = 0; i < int(limit / kFrame); ++i) {
      frames(1);
      if (holds()) return true;
    }
    return false;
  }

  InputState& input() { return world->input(); }

  TypeRegistry registry;
  std::unique_ptr<World> world;
};

// The parts of a member. member() adds them all; one that is missing fails the test that asked.
template <class T>
T& part(SceneObject& m) {
  T* c = m.get<T>();
  if (!c) throw std::logic_error(m.name() + " has lost a part of its walking set");
  return *c;
}
inline CharacterMover& mover(SceneObject& m) { return part<CharacterMover>(m); }
inline PlayerMove& walk(SceneObject& m) { return part<PlayerMove>(m); }
inline PlayerInputControllerC& sprint(SceneObject& m) { return part<PlayerInputControllerC>(m); }
inline PlayerAnimationC& animation(SceneObject& m) { return part<PlayerAnimationC>(m); }
inline AnimationController& animator(SceneObject& m) { return part<AnimationController>(m); }
inline ClipAnimation& clips(SceneObject& m) { return part<ClipAnimation>(m); }

}  // namespace fd::walking_test

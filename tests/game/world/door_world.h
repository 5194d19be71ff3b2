#pragma once
// A headless world with physics, animation and sound for the door components: a floor, a door in a
// wall along x = 0 (its front facing +x) whose leaf runs the game's own door controller, a volume
// on each side of it with its mark 0.7 m out, the door manager and its button, and the level
// controller's joystick, walking camera and minimap. The member walks on root motion at 1.4 m/s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/rpg_camera.h"
#include "game/world/door_manager.h"
#include "game/world/inside_door.h"
#include "game/world/outside_door.h"

namespace fd::door_test {

inline constexpr float kFrame = 1.0f / 60;

// The part the fixture built: a missing one stops the run here rather than dereferencing null.
template <class T>
T& must(T* p) {
  if (!p) {
    ADD_FAILURE() << "a part of the door world is missing";
    std::abort();
  }
  return *p;
}

class DoorWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A member tagged "Player" standing at `feet`, facing `heading`, with the walking set enabled.
  SceneObject& member(Vec3 feet, float heading = 270);
  // A body of `tag` that only touches volumes (no walking set).
  SceneObject& walker(Vec3 feet, const std::string& tag = "OtherPlayers");
  // A door volume of class T on the side `side` (+1 front, -1 back) of the door at x = 0.
  template <class T>
  T& volume(float side, const std::string& name);

  void frames(int n);
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
  void tap() { manager().OpenDoorProccess(); }

  DoorManager& manager() const { return must(world->get(manager_)); }
  AnimationController& leaf() const { return must(world->get(leaf_)); }
  GameManager& gm() const { return must(world->get(gm_)); }
  RPGCamera& camera() const { return must(world->get(camera_)); }
  SceneObject& button() const { return must(world->get(manager().outsideDoorOpenButton)); }
  SceneObject& joystick() const { return must(world->get(gm().Joystick)); }
  MinimapController& minimap() const { return must(must(world->get(gm().Map)).get<MinimapController>()); }
  int door_sounds() const;

  TypeRegistry registry;
  std::unique_ptr<World> world;
  OutsideDoor* front = nullptr;  // the volume at x = 0.8 (centre), mark at x = 0.7
  InsideDoor* back = nullptr;    // the volume at x = -0.8, mark at x = -0.7

 private:
  std::filesystem::path sounds_;
  Ref<DoorManager> manager_;
  Ref<AnimationController> leaf_;
  Ref<GameManager> gm_;
  Ref<RPGCamera> camera_;
};

}  // namespace fd::door_test

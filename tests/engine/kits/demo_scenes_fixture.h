/*
 * Builds a complete headless world around one named scene and lets a test step it and look objects
 * up. The constructor registers the types and scans the assets first, then adds the systems, and
 * loads the scene last, so the systems are already in place when its objects appear.
 */
#pragma once
// The engine's demonstration scenes loaded headless from the real assets folder, with every system
// the app runs except the renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/input/touch_control_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_system.h"

namespace fd::test {

class DemoScene {
 public:
  explicit DemoScene(const std::string& scene) {
    register_all_types(types);
    EXPECT_TRUE(assets.scan(dir));
    add_ui_assets(assets);
    source = std::make_unique<JsonSceneSource>(types, assets, dir);
    world = std::make_unique<World>(types, test::with_memory_store());
    world->add_system<PhysicsWorld>();
    world->add_system<NavSystem>();
    world->add_system<AnimSystem>(&assets);
    world->add_system<UiSystem>(*world, textures, UiOptions{dir + "/pictures", dir + "/fonts"});
    world->add_system<TouchControlSystem>();
    world->set_scene_source(source.get());
    // A constructor cannot use gtest's ASSERT macros, so a failed load marks the test as failed
    // and still leaves a world behind.
    Status st = world->load_scene_now(scene);
    EXPECT_TRUE(st) << st.message();
  }

  void seconds(float s) {
    // Adding a half rounds to the nearest whole step, so a quotient like 4.9999 still runs 5
    // frames.
    for (int i = 0, n = int(s / FrameTime::kFixedStep + 0.5f); i < n; ++i) world->frame(FrameTime::kFixedStep);
  }
  // Returns the first match of the walk, or null if no object has that name.
  SceneObject* named(const std::string& name) const {
    SceneObject* found = nullptr;
    world->walk([&](SceneObject& o) {
      if (o.name() == name) found = &o;
      return !found;
    });
    return found;
  }

  std::string dir = FD_DEFAULT_ASSET_DIR;
  TypeRegistry types;
  AssetRegistry assets;
  TextureBank textures;
  std::unique_ptr<JsonSceneSource> source;
  // Declared last so that it is destroyed first, while the source, textures, assets and types it
  // was given still exist.
  std::unique_ptr<World> world;
};

}  // namespace fd::test

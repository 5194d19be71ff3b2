#pragma once
// The level-flow test scene (fixtures/scenes/levelflow_main.json) in a headless world, with the real
// walking components, the real catch-game runners and the real cut-scene classes with a small set
// of shots and talks. They are attached in code after loading, so the scene file itself stays small.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "tests/game/scenes_from_folder.h"
#include "engine/kits/minimap_controller.h"
#include "engine/scene/world.h"
#include "engine/services/file_analytics.h"
#include "game/core/game_manager.h"
#include "tests/game/services/fake_ad_sdk.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/rpg_camera.h"
#include "game/tasks/catch_us.h"

namespace fd::level_flow_test {

// The minimap is the kit's own.
using FakeMapController = MinimapController;


// The level-flow fixtures' scenes ("levelflow_*"); the scenes the play scene leaves to load empty.
class LevelFlowSource : public test::ScenesFromFolder {
 public:
  LevelFlowSource(const TypeRegistry& types, const AssetRegistry& assets)
      : ScenesFromFolder(types, assets, FD_TEST_FIXTURES, "levelflow_") {}
};

// The part a test goes on to use: a missing one fails the test and stops it here rather than
// dereferencing null.
template <class T>
T& must(T* p) {
  if (!p) {
    ADD_FAILURE() << "a part the test uses is missing";
    std::abort();
  }
  return *p;
}

// A world playing the test scene at 60 frames per second, with the other parts' components in place.
class LevelFlow : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override;
  void TearDown() override;

  // Stores `level` (and any keys set before), loads the play scene and runs its first frame.
  void open_level(int level);
  // The real cut-scene sequencer, dialogue box and eye blink, with one 2 s shot per level (ending
  // in the tutorial panel in level 0) and a two-line level 9 talk.
  void attach_cut_scenes();
  void frames(int n);
  void seconds(float s);  // whole frames covering s
  // Game seconds from now until `holds` is true after a frame; -1 if not within `limit` seconds.
  template <class Pred>
  float seconds_until(Pred holds, float limit = 20) {
    for (int i = 1; i <= int(limit / kFrame); ++i) {
      frames(1);
      if (holds()) return float(i) * kFrame;
    }
    return -1;
  }

  SceneObject& at(std::string_view id) const;  // by name path below the roots, e.g. "/Family/Mother"
  SceneObject& at(ObjectRef ref) const;          // the object `ref` names; a null or stale one fails the test
  GameManager& gm() const { return *gm_; }
  SceneObject* obj(ObjectRef ref) const { return world_->get(ref); }
  // The T on an object (by path, as at() finds it), or the one `ref` names; a missing one fails
  // the test, as a missing object does in at().
  template <class T>
  T& part(SceneObject& o) const {
    T* c = o.get<T>();
    EXPECT_NE(c, nullptr) << o.name() << " has no such component";
    if (!c) std::abort();
    return *c;
  }
  template <class T>
  T& part(std::string_view path) const { return part<T>(at(path)); }
  template <class T>
  T& part(ObjectRef ref) const { return part<T>(at(ref)); }
  template <class T>
  T& part(Ref<T> ref) const {
    T* c = world_->get(ref);
    EXPECT_NE(c, nullptr) << "a reference names no component";
    if (!c) std::abort();
    return *c;
  }
  bool active(ObjectRef ref) const;
  bool active(std::string_view path) const { return at(path).active_in_hierarchy(); }
  template <class T>
  bool active(Ref<T> ref) const {
    T* c = world_->get(ref);
    return c && c->object().active_in_hierarchy();
  }
  std::string label_text(Ref<Label> ref) const;
  float alpha(Ref<Image> ref) const;
  // Clips played by the level controller's sound player since the start.
  int played(std::string_view clip) const;
  // The ad network's record of shows and hides ("show small", "hide success", "show high", ...): the
  // real controller on a network that always fills and a player who closes every full-screen ad.
  test::FakeAdSdk& ads() const { return *ads_; }
  // Events the analytics layer was given.
  const std::vector<std::string>& events() const { return analytics_->events(); }
  World& world() const { return *world_; }
  Store& store() const { return world_->store(); }

  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<LevelFlowSource> source_;
  std::unique_ptr<World> world_;
  std::filesystem::path sounds_;
  AudioSystem* audio_ = nullptr;
  GameManager* gm_ = nullptr;
  test::FakeAdSdk* ads_ = nullptr;
  FileAnalytics* analytics_ = nullptr;
};

}  // namespace fd::level_flow_test

// The game's own animation assets: every clip and controller reads, the rig prefabs carry every part
// their clips move, and the family controller walks a rig forward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


#include "engine/anim/animation_controller.h"
#include "engine/anim/clip_animation.h"
#include "engine/data/json_scene_source.h"
#include "tests/engine/data/asset_text.h"
#include "tests/engine/anim/anim_test_support.h"

namespace fd::test {
namespace {

const std::string kAssets = FD_DEFAULT_ASSET_DIR;

class AnimFamilyAssets : public ::testing::Test {
 protected:
  AnimFamilyAssets() {
    register_anim_types(registry);
    Status st = assets.scan(kAssets);
    EXPECT_TRUE(st) << st.message();
  }

  // A world holding one instance of a rig prefab, read through the scene loader.
  SceneObject& load_rig(const std::string& prefab) {
    source = std::make_unique<JsonSceneSource>(registry, assets, kAssets);
    source->use_files({{"prefabs/" + prefab + ".json", read_asset("prefabs/" + prefab + ".json")},
                       {"scenes/Rig.json", R"({"objects": [{"prefab": ")" + prefab + R"("}]})"}});
    world = std::make_unique<World>(registry);
    world->add_system<AnimSystem>(&assets);
    world->set_scene_source(source.get());
    Status st = world->load_scene_now("Rig");
    EXPECT_TRUE(st) << st.message();
    return *world->get(world->roots().at(0));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  // Every problem reported: with a clip, a part, a controller, or anything else of the prefab.
  std::vector<std::string> problems() const { return world->problems().lines(); }

  TypeRegistry registry;
  AssetRegistry assets;
  std::unique_ptr<JsonSceneSource> source;
  std::unique_ptr<World> world;
};

TEST_F(AnimFamilyAssets, EveryClipAndControllerReads) {
  AnimLibrary library(&assets);
  ASSERT_FALSE(assets.names(AssetKind::AnimClip).empty());
  for (const std::string& name : assets.names(AssetKind::AnimClip)) {
    Status error;
    EXPECT_NE(library.clip(name, error), nullptr) << error.message();
  }
  for (const std::string& name : assets.names(AssetKind::AnimController)) {
    Status error;
    EXPECT_NE(library.controller(name, error), nullptr) << error.message();
  }
}

TEST_F(AnimFamilyAssets, TheFamilyControllerHasTheParametersAndStatesTheGameUses) {
  AnimLibrary library(&assets);
  Status error;
  const ControllerDef* family = library.controller("family", error);
  ASSERT_NE(family, nullptr) << error.message();
  EXPECT_EQ(family->parameters,
            (std::vector<std::string>{"walk", "run", "back", "tray", "OneHand", "Tray", "Stand"}));
  for (const char* state : {"Idle", "Walk", "Run", "Back", "Jump", "kick", "DoorGrab", "SitDown", "Cleaning",
                            "TrayWalk", "OneHandWalk", "Tray2Walk", "Dance1", "Dance2", "Dance3", "Dance4", "Dance5",
                            "KeeperDive", "KeeperIdle", "run_fwd", "jump_start", "Hiding", "StandUp"}) {
    EXPECT_GE(family->find_state(state), 0) << state;
  }
}

struct RigCase {
  const char* prefab;
  const char* parameter;  // one to turn on, so that a moving state is played too
};
void PrintTo(const RigCase& c, std::ostream* os) { *os << c.prefab; }

class AnimRigPrefabs : public AnimFamilyAssets, public ::testing::WithParamInterface<RigCase> {};

TEST_P(AnimRigPrefabs, HaveEveryPartTheirClipsMove) {
  SceneObject& rig = load_rig(GetParam().prefab);
  if (auto* a = rig.get<AnimationController>()) {
    a->set_bool(GetParam().parameter, true);
    Status error;
    const ControllerDef* def = world->system<AnimSystem>()->library().controller(a->controller.name, error);
    ASSERT_NE(def, nullptr) << error.message();
    for (const StateDef& s : def->states) {
      a->Play(s.name);
      frames(2);
    }
  }
  if (auto* c = rig.get<ClipAnimation>()) {
    for (const ClipAsset& clip : c->clips) {
      c->Play(clip.name);
      frames(2);
    }
  }
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Assets, AnimRigPrefabs,
                         ::testing::Values(RigCase{"FamilyRig", "walk"}, RigCase{"DogRig", "run"},
                                           RigCase{"DoorLeaf", ""}),
                         [](const auto& param_info) { return std::string(param_info.param.prefab); });

TEST_F(AnimFamilyAssets, WalkingWithRootMotionCarriesTheRigForwardAndSwingsItsLegs) {
  SceneObject& rig = load_rig("FamilyRig");
  auto* a = rig.get<AnimationController>();
  ASSERT_NE(a, nullptr);
  a->root_motion = true;
  rig.set_rotation(Quat::from_heading(-90));  // facing -x
  a->set_bool("walk", true);
  frames(5);  // the 0.2 s fade in from standing: weights 0.25, 0.5, 0.75, 1, then walking
  EXPECT_EQ(a->state, "Walk");
  const float root_speed = a->state_root_speed();
  ASSERT_GT(root_speed, 1);
  EXPECT_NEAR(rig.position().x, -0.05f * root_speed * (0.25f + 0.5f + 0.75f + 1 + 1), 1e-4f);

  // The legs swing wide and half a cycle apart: the right thigh does what the left did half a cycle
  // before. (Each sample sets the clip time one frame early; the frame plays to the sampled time.)
  SceneObject* hips = rig.find_child("hips");
  SceneObject* left = hips->find_child("upper_leg_l");
  SceneObject* right = hips->find_child("upper_leg_r");
  const float cycle = a->state_duration();
  auto thighs_at = [&](float t) {
    a->set_state_time(std::fmod(t - kDt + 2 * cycle, cycle));
    frames(1);
    return std::pair{left->local_rotation().to_euler().x, right->local_rotation().to_euler().x};
  };
  float lowest = 0, highest = 0;
  for (int i = 0; i < 10; ++i) {
    const float t = cycle * float(i) / 10;
    const float l = thighs_at(t).first;
    const float r = thighs_at(t + cycle / 2).second;
    EXPECT_NEAR(l, r, 1.0f) << "at " << t << " s";
    lowest = std::min(lowest, l);
    highest = std::max(highest, l);
  }
  EXPECT_LT(lowest, -30);  // forward
  EXPECT_GT(highest, 20);  // back

  a->set_bool("walk", false);
  frames(20);
  EXPECT_EQ(a->state, "Idle");
  float x = rig.position().x;
  frames(20);
  EXPECT_EQ(rig.position().x, x);
  EXPECT_NEAR(rig.position().z, 0, 1e-4f);
}

}  // namespace
}  // namespace fd::test

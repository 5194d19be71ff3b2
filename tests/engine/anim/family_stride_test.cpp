// The family's walk and run at the pace the member prefab gives them: moved along at that speed and
// played at playback 1 (how the controlled member plays them), the foot on the ground stays put.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/data/json_scene_source.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/engine/data/asset_text.h"

namespace fd::test {
namespace {

const std::string kAssets = FD_DEFAULT_ASSET_DIR;
constexpr float kStep = 1.0f / 240;  // fine frames: the foot's speed is a difference of positions
// The middle of the shoe in the lower leg's space (FamilyRig.json's shoe).
constexpr Vec3 kShoe{0, -0.44f, 0.05f};
// A shoe this close to its lowest point over the cycle (metres) is on the ground.
constexpr float kOnGround = 0.01f;

// A number the member prefab authors for one of its components' fields, e.g. "walkSpeed".
float authored(const std::string& field) {
  const std::string text = read_asset("prefabs/FamilyMember.json");
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("\"" + field + "\": ([0-9.]+)"))) {
    ADD_FAILURE() << field << " is not in FamilyMember.json";
    return 0;
  }
  return std::stof(m[1].str());
}

struct Stance {
  float mean = 0;  // m/s, the world speed of a shoe on the ground, averaged over its time there
  float worst = 0;
  int frames = 0;   // frames of one shoe or the other on the ground
  float share = 0;  // of the cycle, a shoe on the ground
};

class FamilyStride : public ::testing::Test {
 protected:
  FamilyStride() {
    register_anim_types(registry);
    Status st = assets.scan(kAssets);
    EXPECT_TRUE(st) << st.message();
    source = std::make_unique<JsonSceneSource>(registry, assets, kAssets);
    source->use_files({{"prefabs/FamilyRig.json", read_asset("prefabs/FamilyRig.json")},
                       {"scenes/Rig.json", R"({"objects": [{"prefab": "FamilyRig"}]})"}});
    world = std::make_unique<World>(registry);
    world->add_system<AnimSystem>(&assets);
    world->set_scene_source(source.get());
    st = world->load_scene_now("Rig");
    EXPECT_TRUE(st) << st.message();
    rig = world->get(world->roots().at(0));
  }

  // Turns `parameter` on, lets the fade end, then carries the rig along +z at `speed` for two cycles
  // while it plays, and reads both shoes' world speed while they are on the ground.
  Stance measure(const char* parameter, const char* state, float speed) {
    auto& a = *rig->get<AnimationController>();
    a.set_bool(parameter, true);
    for (int i = 0; i < 120; ++i) world->frame(kStep);
    EXPECT_EQ(a.state, state);
    SceneObject* hips = rig->find_child("hips");
    SceneObject* legs[2] = {hips->find_child("upper_leg_l")->find_child("lower_leg_l"),
                            hips->find_child("upper_leg_r")->find_child("lower_leg_r")};
    const int n = int(2 * a.state_duration() / kStep);
    std::vector<Vec3> shoe[2];
    for (int i = 0; i < n; ++i) {
      rig->set_position({0, 0, speed * kStep * float(i)});
      world->frame(kStep);
      for (int s = 0; s < 2; ++s) shoe[s].push_back(legs[s]->transform_point(kShoe));
    }
    Stance out;
    float sum = 0;
    for (int s = 0; s < 2; ++s) {
      float lowest = shoe[s][0].y;
      for (Vec3 p : shoe[s]) lowest = std::min(lowest, p.y);
      for (size_t i = 1; i < shoe[s].size(); ++i) {
        if (shoe[s][i].y > lowest + kOnGround || shoe[s][i - 1].y > lowest + kOnGround) continue;
        const float v = std::hypot(shoe[s][i].x - shoe[s][i - 1].x, shoe[s][i].z - shoe[s][i - 1].z) / kStep;
        sum += v;
        out.worst = std::max(out.worst, v);
        ++out.frames;
      }
    }
    out.mean = out.frames ? sum / float(out.frames) : 0;
    out.share = float(out.frames) / float(2 * (n - 1));
    return out;
  }

  TypeRegistry registry;
  AssetRegistry assets;
  std::unique_ptr<JsonSceneSource> source;
  std::unique_ptr<World> world;
  SceneObject* rig = nullptr;
};

struct PaceCase {
  const char* parameter;
  const char* state;
  const char* speed_field;  // FamilyMember.json's speed for it
  float least_stance;       // share of the cycle each foot is down, at least: a foot that only
                            // brushes the ground at the bottom of a pendulum swing is not planted
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.state; }

class FamilyStrideAtPace : public FamilyStride, public ::testing::WithParamInterface<PaceCase> {};

// The planted shoe may creep (the pose between keys, the pelvis' turn) but not slide: the old 1.4 m/s
// walk played at 3.75 m/s slid at 2.8 m/s on average; the old run touched down for 7% of its cycle.
TEST_P(FamilyStrideAtPace, KeepsTheFootOnTheGroundPlanted) {
  const float speed = authored(GetParam().speed_field);
  ASSERT_GT(speed, 0);
  const Stance st = measure(GetParam().parameter, GetParam().state, speed);
  EXPECT_GT(st.share, GetParam().least_stance);
  EXPECT_LT(st.mean, 0.08f * speed) << "mean slide of the planted foot, m/s";
  EXPECT_LT(st.worst, 0.3f * speed) << "worst slide of the planted foot (a touch-down between keys), m/s";
}

INSTANTIATE_TEST_SUITE_P(Family, FamilyStrideAtPace,
                         ::testing::Values(PaceCase{"walk", "Walk", "walkSpeed", 0.25f},
                                           PaceCase{"run", "Run", "sprintSpeed", 0.15f}),
                         [](const auto& param_info) { return std::string(param_info.param.state); });

// The clip's root speed is what walkers driven from it (NavMeshTest) divide their speed by: it must be
// the speed that plants the foot, or they slide at every pace.
TEST_F(FamilyStride, TheWalkRootSpeedIsThePaceThatPlantsTheFoot) {
  auto& a = *rig->get<AnimationController>();
  a.set_bool("walk", true);
  for (int i = 0; i < 120; ++i) world->frame(kStep);
  const float root_speed = a.state_root_speed();
  ASSERT_GT(root_speed, 0);
  const Stance st = measure("walk", "Walk", root_speed);
  EXPECT_LT(st.mean, 0.06f * root_speed) << "mean slide of the planted foot, m/s";
}

}  // namespace
}  // namespace fd::test

// The portraits' model: a prefab instance read as the game dresses it, and drawn on the CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tools/portrait_raster.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A rig of two levels: a body box and, on a head pivot, a face and an inactive bun of hair.
class PortraitModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fd_portrait_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    write(dir_ / "prefabs/Rig.json", R"(// a rig
      {"objects": [{"name": "Rig", "position": [5, 5, 5], "children": [
        {"name": "body", "position": [0, 1, 0], "scale": [0.4, 0.6, 0.3],
         "components": [{"type": "MeshRenderer", "mesh": "box", "material": "red"}]},
        {"name": "head", "position": [0, 1.5, 0], "rotation": [0, 90, 0], "children": [
          {"name": "face", "position": [0, 0.1, 0.2], "scale": [0.25, 0.25, 0.25],
           "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "red"}]},
          {"name": "bun", "active": false, "position": [0, 0.2, 0],
           "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "red"}]}]}]}]})");
    write(dir_ / "materials/red.json", R"({"colour": "#ff0000"})");
    write(dir_ / "materials/blue.json",
          R"({"colour": "#0000ff", "pattern": "dots", "pattern_colour": "#ffffff", "pattern_scale": 8})");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void scene(const std::string& overrides) {
    write(dir_ / "scenes/s.json", R"({"objects": [{"name": "Group", "children": [
      {"prefab": "Rig", "id": "sam", "position": [40, 0, 40], "scale": [0.5, 0.5, 0.5], "overrides": )" +
                                      overrides + "}]}]}");
  }
  const ModelPart* part(const Model& m, const std::string& path) {
    for (const ModelPart& p : m.parts) {
      if (p.path == path) return &p;
    }
    return nullptr;
  }

  fs::path dir_;
};

TEST_F(PortraitModelFixture, AnInstanceIsBuiltWithItsOverridesAndItsPartsInTheRigsFrame) {
  scene(R"({"head/bun": {"active": true, "components": {"MeshRenderer": {"material": "blue"}}},
            "body": {"scale": [0.5, 0.7, 0.3]}})");
  Model m;
  std::string error;
  ASSERT_TRUE(load_instance_model(dir_, "scenes/s.json", "sam", m, error)) << error;
  ASSERT_EQ(m.parts.size(), 3u);
  const ModelPart *body = part(m, "body"), *face = part(m, "head/face"), *bun = part(m, "head/bun");
  ASSERT_TRUE(body && face && bun);
  // The instance's and the root's own place are left out: the rig stands at the origin.
  EXPECT_NEAR(body->position.y, 1, 1e-5f);
  EXPECT_NEAR(body->scale.x, 0.5f, 1e-5f);  // overridden
  EXPECT_FLOAT_EQ(body->colour.r, 1);
  // The head is turned 90 degrees: the face's forward offset ends up along +x.
  EXPECT_NEAR(face->position.x, 0.2f, 1e-4f);
  EXPECT_NEAR(face->position.y, 1.6f, 1e-4f);
  EXPECT_NEAR(face->position.z, 0, 1e-4f);
  EXPECT_EQ(bun->pattern, ModelPart::Pattern::Dots);
  EXPECT_FLOAT_EQ(bun->colour.b, 1);
  EXPECT_FLOAT_EQ(bun->pattern_scale, 8);
  fd::Vec3 head;
  ASSERT_TRUE(m.pivot("head", head));
  EXPECT_NEAR(head.y, 1.5f, 1e-5f);
  EXPECT_FALSE(m.pivot("tail", head));
}

TEST_F(PortraitModelFixture, InactivePartsAreLeftOut) {
  scene("{}");
  Model m;
  std::string error;
  ASSERT_TRUE(load_instance_model(dir_, "scenes/s.json", "sam", m, error)) << error;
  EXPECT_EQ(part(m, "head/bun"), nullptr);
  EXPECT_NE(part(m, "head/face"), nullptr);
}

TEST_F(PortraitModelFixture, BadFilesAreReportedByName) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* id;
    const char* says;
  };
  const Case cases[] = {
      {"unknown id", [] {}, "alex", "no prefab instance with the id 'alex'"},
      {"missing material", [&] { scene(R"({"body": {"components": {"MeshRenderer": {"material": "gold"}}}})"); }, "sam",
       "gold.json"},
      {"material without colour", [&] { write(dir_ / "materials/red.json", R"({"colour": "red"})"); }, "sam",
       "material 'red' has no colour"},
      {"broken prefab", [&] { write(dir_ / "prefabs/Rig.json", "{\"objects\": ["); }, "sam",
       "Rig.json is not valid JSON"},
      {"bad scale", [&] { scene(R"({"body": {"scale": [1, 2]}})"); }, "sam",
       "'body' has a position, rotation or scale"},
  };
  for (const Case& c : cases) {
    SetUp();
    scene("{}");
    c.spoil();
    Model m;
    std::string error;
    EXPECT_FALSE(load_instance_model(dir_, "scenes/s.json", c.id, m, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

// A red ball in front of a big blue box, seen from the front: the ball covers the box where they
// overlap, whatever order they are drawn in; nothing is drawn round them.
TEST(PortraitRaster, NearerPartsCoverFartherOnesAndTheBackgroundStaysClear) {
  ModelPart ball, box;
  ball.mesh = "sphere";
  ball.scale = {0.5f, 0.5f, 0.5f};
  ball.position = {0, 0, 0.5f};
  ball.colour = {1, 0, 0, 1};
  box.mesh = "box";
  box.scale = {1, 1, 0.2f};
  box.colour = {0, 0, 1, 1};
  for (bool ball_first : {true, false}) {
    Model m;
    m.parts = ball_first ? std::vector<ModelPart>{ball, box} : std::vector<ModelPart>{box, ball};
    ModelImage image(64, 64);
    image.draw(m, {{0, 0, 4}, {0, 0, 0}, 30});
    const Colour centre = image.at(32, 32), side = image.at(32 + 10, 32), corner = image.at(1, 1);
    EXPECT_GT(centre.r, 0.3f) << ball_first;
    EXPECT_EQ(centre.b, 0) << ball_first;
    EXPECT_GT(side.b, 0.3f) << "the box shows beside the ball";
    EXPECT_EQ(corner.a, 0);
  }
}

// The shipped family: each portrait is drawn from the member's own model, so the hair's colour is
// what the scene dresses that member in, and the long hair and the pigtails are there.
TEST(PortraitModel, TheFamilysModelsCarryTheirOwnHair) {
  struct Member {
    const char* id;
    const char* hair_path;  // a part that only this cut has
    float hair_r;           // red of the hair material
  };
  const Member members[] = {{"father", "hips/torso/head/hair", 0x3b / 255.0f},
                            {"mother", "hips/torso/head/hair_long", 0xb8 / 255.0f},
                            {"daughter", "hips/torso/head/tail_l", 0xe3 / 255.0f}};
  for (const Member& member : members) {
    Model m;
    std::string error;
    ASSERT_TRUE(load_instance_model(FD_DEFAULT_ASSET_DIR, "scenes/main/family.json", member.id, m, error)) << error;
    const ModelPart* hair = nullptr;
    for (const ModelPart& p : m.parts) {
      if (p.path == member.hair_path) hair = &p;
    }
    ASSERT_NE(hair, nullptr) << member.id;
    EXPECT_NEAR(hair->colour.r, member.hair_r, 1e-3f) << member.id;
  }
}

// Every rig's hands hang from the forearm's bone: the wrist's face of the hand sits inside the end
// of the forearm (no gap when the arm swings, since both turn with the same bone), the hand itself
// reaches out below it, and it is the hand shape, not a ball.
TEST(PeopleModels, EveryRigsHandsMeetTheirForearmsWithoutAGap) {
  const fs::path scene = fs::temp_directory_path() / "fd_people_rigs.json";
  write(scene, R"({"objects": [{"prefab": "FamilyMember", "id": "member"}, {"prefab": "Townsperson", "id": "walker"},
                                {"prefab": "DressedFamilyRig", "id": "rig"}]})");
  for (const char* id : {"member", "walker", "rig"}) {
    SCOPED_TRACE(id);
    Model m;
    std::string error;
    ASSERT_TRUE(load_instance_model(FD_DEFAULT_ASSET_DIR, scene.string(), id, m, error)) << error;
    int hands = 0;
    for (const ModelPart& hand : m.parts) {
      if (hand.path.find("hand") == std::string::npos || hand.path.find("lower_arm") == std::string::npos) continue;
      ++hands;
      EXPECT_EQ(hand.mesh, "hand") << hand.path;
      const std::string bone = hand.path.substr(0, hand.path.rfind('/'));
      const ModelPart* forearm = nullptr;
      for (const ModelPart& p : m.parts) {
        if (p.mesh == "capsule" && p.path.rfind(bone + "/", 0) == 0) forearm = &p;
      }
      ASSERT_NE(forearm, nullptr) << hand.path;
      // The capsule's axis runs over +-scale.y / 2 about its centre, its radius scale.x / 2.
      const fd::Vec3 axis = forearm->rotation.rotate({0, 1, 0});
      const float half = forearm->scale.y * 0.5f, radius = forearm->scale.x * 0.5f;
      auto from_axis = [&](fd::Vec3 p) {
        const float along = std::clamp(fd::dot(p - forearm->position, axis), -half, half);
        return fd::distance(p, forearm->position + axis * along);
      };
      const fd::Vec3 wrist = hand.position + hand.rotation.rotate({0, hand.scale.y * 0.5f, 0});
      EXPECT_LT(from_axis(wrist), radius * 0.9f) << hand.path << ": the wrist is not inside the forearm";
      EXPECT_GT(from_axis(hand.position), radius) << hand.path << ": the hand hides in the forearm";
      EXPECT_LT(hand.scale.x, forearm->scale.x) << "the palm is flatter than the arm is thick";
    }
    EXPECT_EQ(hands, 2);
  }
  fs::remove(scene);
}

}  // namespace
}  // namespace pictures

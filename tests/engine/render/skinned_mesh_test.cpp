// Dressing a body: one write of SkinnedMesh.material reaches the rig's part renderers.
#include <gtest/gtest.h>

#include "engine/render/skinned_mesh.h"
#include "tests/engine/render/render_test_world.h"

namespace fd::test {
namespace {

class RenderDressing : public ::testing::Test {
 protected:
  RenderDressing() {
    SceneObject& body = w.world.create_object("FatherBody");
    skin = &body.add<SkinnedMesh>();
    for (const char* part : {"Hips", "Torso", "Head"}) {
      parts.push_back(&w.add_mesh(part, "capsule", "shirt_blue", {}, Vec3::one(), false, body.id()));
    }
    // A part shown only now and then, and a prop that is not part of the rig.
    parts.back()->object().set_active(false);
    prop = &w.add_mesh("Prop", "box", "wood", {}, Vec3::one(), false);
    w.world.frame(0.016f);
  }
  RenderTestWorld w;
  SkinnedMesh* skin = nullptr;
  std::vector<MeshRenderer*> parts;
  MeshRenderer* prop = nullptr;
};

TEST_F(RenderDressing, SettingTheBodyMaterialDressesEveryPartUnderIt) {
  skin->material.name = "shirt_red";
  w.world.frame(0.016f);
  for (MeshRenderer* p : parts) EXPECT_EQ(p->material.name, "shirt_red") << p->object().name();
  EXPECT_EQ(prop->material.name, "wood");
  // Parts repainted by someone else are not fought over until the body's material changes again.
  parts[0]->material.name = "apron";
  w.world.frame(0.016f);
  EXPECT_EQ(parts[0]->material.name, "apron");
  skin->material.name = "shirt_green";
  w.world.frame(0.016f);
  EXPECT_EQ(parts[0]->material.name, "shirt_green");
}

TEST_F(RenderDressing, ListedPartsAreTheOnlyOnesDressed) {
  skin->parts = {parts[1]->id()};
  skin->material.name = "shirt_red";
  w.world.frame(0.016f);
  EXPECT_EQ(parts[0]->material.name, "shirt_blue");
  EXPECT_EQ(parts[1]->material.name, "shirt_red");
}

TEST_F(RenderDressing, ABodyDressedWhileHiddenIsDressedWhenShown) {
  skin->object().set_active(false);
  skin->material.name = "shirt_red";
  w.world.frame(0.016f);
  EXPECT_EQ(parts[0]->material.name, "shirt_blue");
  skin->object().set_active(true);
  EXPECT_EQ(parts[0]->material.name, "shirt_red");
}

}  // namespace
}  // namespace fd::test

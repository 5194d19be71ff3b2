// The family's clothes per level and the cat's colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "game/core/level_rules.h"
#include "game/core/stored_keys.h"
#include "game/cutscenes/speaker_portrait.h"
#include "game/player/player_texture.h"
#include "game/player/select_car.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Reads the look of the family and the cat from the material name on their renderers, so each
// check sees what would be drawn and not just an index held by the game.
class Appearance : public LevelFlow {
 protected:
  std::string wears(const char* member) const {
    return part<MeshRenderer>(std::string("/Family/") + member + "/Body").material.name;
  }
  std::string cat() const { return part<MeshRenderer>("/Cat").material.name; }
};

TEST_F(Appearance, EachLevelDressesTheFamilyInItsOutfits) {
  // One row per level, in the order father, mother, son, daughter; row 11, {3, 2, 0, 2}, expects
  // father_outfit3 and son_outfit0. The values are written out here and not read from kLevelRules,
  // so a change to that table shows up. A level added without a row would be zero-filled and so
  // expect outfit 0 for everyone.
  const Outfit expected[kLevelCount] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 1, 1}, {1, 0, 1, 1},
                                        {1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 0, 2}, {2, 2, 0, 2}, {2, 2, 0, 2},
                                        {2, 2, 0, 2}, {3, 2, 0, 2}, {3, 2, 0, 2}, {3, 2, 0, 2}, {3, 2, 0, 2},
                                        {2, 1, 1, 1}, {2, 1, 1, 1}, {2, 1, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 0}};
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    open_level(level);
    const Outfit& o = expected[level];
    EXPECT_EQ(wears("Father"), "father_outfit" + std::to_string(o.father));
    EXPECT_EQ(wears("Mother"), "mother_outfit" + std::to_string(o.mother));
    EXPECT_EQ(wears("Son"), "son_outfit" + std::to_string(o.son));
    EXPECT_EQ(wears("Daughter"), "daughter_outfit" + std::to_string(o.daughter));
  }
}

TEST_F(Appearance, AnOutfitTheListDoesNotHoldLeavesTheBodyAsItIs) {
  // Level 11 puts the father in outfit 3, so a fall back to outfit 0 on the refused index 9 would
  // show.
  open_level(11);
  auto* texture = at("/GameManager").get<PlayerTexture>();
  ASSERT_NE(texture, nullptr);
  texture->FatherTexture(9);
  texture->SonTexture(-1);
  EXPECT_EQ(wears("Father"), "father_outfit3");
  EXPECT_EQ(wears("Son"), "son_outfit0");
}

TEST_F(Appearance, TheCatWearsTheStoredColourFromTheNextLevelStartOn) {
  open_level(8);
  EXPECT_EQ(cat(), "cat_grey");  // nothing chosen yet: the first colour
  gm().StartOk();
  SceneObject& panel = world().create_object("CatPanel");
  panel.add<SelectCar>().CatTexture(2);
  EXPECT_EQ(store().get(keys::CatTex), 2);
  EXPECT_FALSE(panel.active_self());
  EXPECT_TRUE(gm().outcome_started());  // choosing wins the level
  EXPECT_EQ(cat(), "cat_grey");         // not recoloured at once
  // The colour is picked up from the store when a level opens: index 2 gives cat_black, as index 0
  // gave cat_grey above.
  open_level(9);
  EXPECT_EQ(cat(), "cat_black");
}

TEST_F(Appearance, ASwatchForAColourTheCatDoesNotHaveKeepsTheStoredChoiceAndStillWins) {
  // Starts from 1 and not from the default 0, so a refused swatch that reset the choice would be
  // noticed as well as one that stored 3.
  ASSERT_TRUE(store().set(keys::CatTex, 1));
  open_level(8);
  gm().StartOk();
  SceneObject& panel = world().create_object("CatPanel");
  world().problems().set_sink({});
  panel.add<SelectCar>().CatTexture(3);  // the fixture's cat has three colours
  EXPECT_TRUE(world().problems().contains("/CatPanel: SelectCar: CatTexture(3): CatMat holds 3 colours"));
  EXPECT_EQ(store().get(keys::CatTex), 1);
  EXPECT_FALSE(panel.active_self());
  EXPECT_TRUE(gm().outcome_started());
}

// A talk names "portrait_<member>"; the box shows the member in the clothes the level dresses them
// in, and every such picture is one the build drew.
TEST_F(Appearance, TheDialogueShowsEachSpeakerInTheOutfitTheyWear) {
  // The father wears 0, 1, 2 and 3 on these levels, so each of his outfits in the table is met
  // once.
  for (int level : {0, 5, 9, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    open_level(level);
    const auto* texture = at("/GameManager").get<PlayerTexture>();
    ASSERT_NE(texture, nullptr);
    const Outfit& o = kLevelRules[size_t(level)].outfit;
    const std::pair<const char*, int> members[] = {
        {"father", o.father}, {"mother", o.mother}, {"son", o.son}, {"daughter", o.daughter}};
    for (const auto& [member, outfit] : members) {
      const std::string named = std::string("portrait_") + member;
      const std::string shown = dressed_portrait(named, texture);
      // Outfit 0 keeps the bare name and the others add their number: on level 11 the father
      // becomes portrait_father_3 while the son stays portrait_son.
      EXPECT_EQ(shown, outfit == 0 ? named : named + "_" + std::to_string(outfit));
      EXPECT_TRUE(std::filesystem::exists(std::string(FD_GENERATED_ASSET_DIR "/pictures/") + shown + ".png")) << shown;
    }
    // The cat has no outfit, so its name passes through unchanged; so does a member's name when
    // there is no PlayerTexture to ask.
    EXPECT_EQ(dressed_portrait("portrait_cat", texture), "portrait_cat");
  }
  EXPECT_EQ(dressed_portrait("portrait_father", nullptr), "portrait_father");
}

}  // namespace
}  // namespace fd::level_flow_test

/*
 * Runs check_all_scenes over fixture folders and compares its Status with the expected result.
 * Each call takes an assets folder and looks for scenes and prefabs below it, using the registered
 * component types and the one known material. It stops at the first mistake, so each bad folder
 * yields a single message.
 */
#include "engine/data/scene_checker.h"

#include <gtest/gtest.h>

#include "tests/engine/data/data_test_types.h"

namespace fd {
namespace {

const std::string kScenes = std::string(FD_TEST_FIXTURES) + "/scenes";

class SceneChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_data_test_types(types);
    assets.add(AssetKind::Material, "Wood");
  }
  TypeRegistry types;
  AssetRegistry assets;
};

TEST_F(SceneChecker, PassesAFolderOfGoodScenesAndPrefabs) {
  Status st = check_all_scenes(types, assets, kScenes + "/good");
  EXPECT_TRUE(st.is_ok()) << st.message();
}

TEST_F(SceneChecker, StopsAtTheFirstBadSceneInNameOrder) {
  // a_fine passes, b_broken and c_broken do not: only b_broken is reported.
  Status st = check_all_scenes(types, assets, kScenes + "/checker");
  EXPECT_EQ(st.message(),
            kScenes + "/checker/scenes/b_broken.json: /objects/0/components/0/type: unknown component type 'Nope'");
}

TEST_F(SceneChecker, ChecksPrefabsThatNoSceneUses) {
  // Outward names an id of the scenes it goes into, which is fine alone; Unused holds a wrong value.
  Status st = check_all_scenes(types, assets, kScenes + "/checker_prefabs");
  EXPECT_EQ(st.message(), kScenes + "/checker_prefabs/prefabs/Unused.json: /objects/0/components/0/Speed: "
                                    "expected a number for float, found boolean");
}

TEST_F(SceneChecker, AFileNoSceneNameCanReachIsReported) {
  // Only the .json ending is taken off, which leaves "Old.Name"; the remaining dot is not allowed
  // in a scene name, so no load could ask for this file.
  EXPECT_EQ(check_all_scenes(types, assets, kScenes + "/checker_names").message(),
            kScenes + "/checker_names/scenes/Old.Name.json: not a scene name: 'Old.Name' (letters, digits, spaces, "
                      "'_' and '-' only)");
}

TEST_F(SceneChecker, AFolderWithoutScenesIsAnError) {
  // The prefabs folder is passed as if it were an assets folder, so the checker looks for
  // prefabs/scenes, which does not exist.
  EXPECT_EQ(check_all_scenes(types, assets, kScenes + "/good/prefabs").message(),
            kScenes + "/good/prefabs/scenes: no such folder");
}

}  // namespace
}  // namespace fd

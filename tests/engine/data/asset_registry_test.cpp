/*
 * Scans temporary asset folders with AssetRegistry and checks which names and paths it reports for
 * each kind. The fixture makes a fresh folder per test, touch() fills it with empty files, and
 * scan() has to run before the lookups can see them. A kind is checked once its folder exists or a
 * name has been added; until then check() accepts any name for it.
 */
#include "engine/data/asset_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fd {
namespace {
namespace fs = std::filesystem;

// An assets folder of empty files, removed afterwards.
class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and dir is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "fd_assets_XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  void touch(const std::string& relative) {
    // An ofstream does not create missing folders, so the parents of a path such as
    // "anim/clips/walk.json" are made first.
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << "";
  }
  fs::path dir;
};

TEST_F(AssetFolder, ScanningFindsTheNamesAndFilesOfEachKind) {
  touch("materials/Wood.json");
  touch("materials/notes.txt");  // not a material
  touch("sounds/click.wav");
  touch("sounds/music.ogg");
  touch("anim/clips/walk.json");
  touch("fonts/Sans.ttf");
  AssetRegistry assets;
  ASSERT_TRUE(assets.scan(dir.string()).is_ok());

  EXPECT_EQ(assets.names(AssetKind::Material), (std::vector<std::string>{"Wood"}));
  EXPECT_EQ(assets.names(AssetKind::Sound), (std::vector<std::string>{"click", "music"}));
  EXPECT_EQ(assets.names(AssetKind::AnimClip), (std::vector<std::string>{"walk"}));
  ASSERT_TRUE(assets.path(AssetKind::Sound, "music"));
  EXPECT_EQ(*assets.path(AssetKind::Sound, "music"), (dir / "sounds/music.ogg").string());
  EXPECT_EQ(assets.path(AssetKind::Font, "Serif"), nullptr);

  EXPECT_TRUE(assets.check(AssetKind::Material, "Wood").is_ok());
  EXPECT_TRUE(assets.check(AssetKind::Material, "").is_ok());  // no asset
  EXPECT_EQ(assets.check(AssetKind::Material, "Stone").message(),
            "no material named 'Stone' in " + (dir / "materials").string());
  // No pictures folder yet: any picture name passes until one exists.
  EXPECT_FALSE(assets.checked(AssetKind::Picture));
  EXPECT_TRUE(assets.check(AssetKind::Picture, "banner").is_ok());
}

TEST_F(AssetFolder, AnEmptyFolderChecksItsKind) {
  fs::create_directories(dir / "pictures");
  AssetRegistry assets;
  ASSERT_TRUE(assets.scan(dir.string()).is_ok());
  EXPECT_TRUE(assets.checked(AssetKind::Picture));
  EXPECT_FALSE(assets.check(AssetKind::Picture, "banner").is_ok());
}

TEST_F(AssetFolder, TwoFilesWithOneNameAreAnError) {
  touch("sounds/door.wav");
  touch("sounds/door.ogg");
  AssetRegistry assets;
  Status st = assets.scan(dir.string());
  // The error is reported against door.wav and names door.ogg as the earlier holder, although the
  // test created door.wav first: creation order does not decide which file is blamed.
  EXPECT_EQ(st.message(), (dir / "sounds/door.wav").string() + ": another sound is named 'door' (" +
                              (dir / "sounds/door.ogg").string() + ")");
}

TEST(AssetRegistry, AddedNamesMakeTheirKindChecked) {
  AssetRegistry assets;
  // The same name passes here and is refused below: adding "box" is what turns checking on for
  // meshes. That later message names no folder, since nothing was scanned.
  EXPECT_TRUE(assets.check(AssetKind::Mesh, "cone").is_ok());
  assets.add(AssetKind::Mesh, "box");
  EXPECT_TRUE(assets.check(AssetKind::Mesh, "box").is_ok());
  EXPECT_EQ(assets.check(AssetKind::Mesh, "cone").message(), "no mesh named 'cone'");
  ASSERT_TRUE(assets.path(AssetKind::Mesh, "box"));
  EXPECT_TRUE(assets.path(AssetKind::Mesh, "box")->empty());  // a built-in has no file
}

}  // namespace
}  // namespace fd

// Where the game looks for its data: an installed game must play from its own share/ folder and never
// from the tree it was built in; the environment and --assets still point elsewhere on purpose.
#include "app/data_dirs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fd {
namespace {

namespace fs = std::filesystem;

class DataDirsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("fd_data_dirs_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    unsetenv("FAMILYDAYS_DATA_DIR");
    unsetenv("FAMILYDAYS_ASSETS");
  }
  void TearDown() override {
    unsetenv("FAMILYDAYS_DATA_DIR");
    unsetenv("FAMILYDAYS_ASSETS");
    fs::remove_all(root_);
  }
  // A prefix laid out as `cmake --install` does; returns its executable's path.
  std::string installed_prefix() {
    fs::create_directories(root_ / "usr/bin");
    fs::create_directories(root_ / "usr/share/familydays/assets");
    fs::create_directories(root_ / "usr/share/familydays/generated");
    std::ofstream(root_ / "usr/bin/familydays") << "";
    return (root_ / "usr/bin/familydays").string();
  }
  fs::path root_;
};

TEST_F(DataDirsTest, AnInstalledGameReadsTheShareFolderBesideItsBinFolder) {
  DataDirs d = data_dirs_for(CommandLine{}, installed_prefix());
  EXPECT_EQ(fs::path(d.assets), (root_ / "usr/share/familydays/assets").lexically_normal());
  EXPECT_EQ(fs::path(d.generated), (root_ / "usr/share/familydays/generated").lexically_normal());
}

TEST_F(DataDirsTest, AnExecutableWithoutAnInstalledTreeUsesTheBuildTree) {
  fs::create_directories(root_ / "build/app");
  DataDirs d = data_dirs_for(CommandLine{}, (root_ / "build/app/familydays").string());
  EXPECT_EQ(d.assets, FD_DEFAULT_ASSET_DIR);
  EXPECT_EQ(d.generated, FD_GENERATED_ASSET_DIR);
  // The host could not name the executable: the same.
  EXPECT_EQ(data_dirs_for(CommandLine{}, "").assets, FD_DEFAULT_ASSET_DIR);
}

TEST_F(DataDirsTest, TheEnvironmentAndTheCommandLineComeBeforeTheInstalledTree) {
  std::string exe = installed_prefix();
  setenv("FAMILYDAYS_DATA_DIR", "/opt/fd-data", 1);
  DataDirs d = data_dirs_for(CommandLine{}, exe);
  EXPECT_EQ(d.assets, "/opt/fd-data/assets");
  EXPECT_EQ(d.generated, "/opt/fd-data/generated");

  CommandLine with_assets;
  with_assets.assets = "/tmp/my-assets";
  d = data_dirs_for(with_assets, exe);
  EXPECT_EQ(d.assets, "/tmp/my-assets");
  EXPECT_EQ(d.generated, "/opt/fd-data/generated");
}

}  // namespace
}  // namespace fd

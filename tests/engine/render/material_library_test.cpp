// Material files: what they may say, how bad ones are reported, and how names resolve to slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/material_library.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

TEST(RenderMaterialFile, EveryKeyIsRead) {
  Material m;
  Status s = parse_material(R"({
      // comments are allowed, as in scene files
      "colour": [0.9, 0.5, 0.25, 0.5], "pattern": "dots", "pattern_colour": "#ff8000",
      "pattern_scale": 6, "emissive": 1.5, "metal": 0.25, "rough": 0.3 })",
                            "shirt.json", m);
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(m.colour, (Color{0.9f, 0.5f, 0.25f, 0.5f}));
  EXPECT_EQ(m.pattern, Pattern::Dots);
  EXPECT_FLOAT_EQ(m.pattern_colour.r, 1);
  // The hex pair 80 is 128, so green comes out near 0.502, not exactly one half.
  EXPECT_NEAR(m.pattern_colour.g, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(m.pattern_colour.b, 0);
  EXPECT_FLOAT_EQ(m.pattern_scale, 6);
  EXPECT_FLOAT_EQ(m.emissive, 1.5f);
  EXPECT_FLOAT_EQ(m.metal, 0.25f);
  EXPECT_FLOAT_EQ(m.rough, 0.3f);
  // Keys left out keep the defaults.
  ASSERT_TRUE(parse_material(R"({"colour": [1, 0, 0]})", "red.json", m));
  // The same m still held dots and an emissive of 1.5 from the first parse, so this shows that a
  // successful parse replaces the whole material and does not merge into the old one.
  EXPECT_EQ(m.pattern, Pattern::None);
  EXPECT_FLOAT_EQ(m.emissive, 0);
}

// One malformed text and a fragment of the error it must give. The fragment usually starts with
// the key's path, such as /colour, so that the report leads to the faulty entry.
struct BadFile {
  const char* text;
  const char* says;  // the error must start with the file and contain this
};

class RenderBadMaterialFile : public ::testing::TestWithParam<BadFile> {};

// The 7 is a marker no case's text contains. The case with a valid emissive of 1 beside a bad
// colour is the telling one: storing values straight into m as they are read could leave 1 behind.
TEST_P(RenderBadMaterialFile, IsRejectedWithItsPlaceAndReasonAndChangesNothing) {
  Material m;
  m.emissive = 7;
  Status s = parse_material(GetParam().text, "assets/materials/bad.json", m);
  ASSERT_FALSE(s);
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(s.message().rfind("assets/materials/bad.json: ", 0), 0u) << s.message();
  EXPECT_NE(s.message().find(GetParam().says), std::string::npos) << s.message();
  EXPECT_FLOAT_EQ(m.emissive, 7) << "a rejected file must not half-write the material";
}

// Some numbers are valid JSON but do not survive as a float: 1e300 is beyond its range, and 1e-300
// is above 0 as a double yet rounds to 0 as a float, which would break the rule that the scale is
// above 0. 0.35e888 overflows even a double, so it fails in the parser, before any key is looked
// at.
INSTANTIATE_TEST_SUITE_P(
    Materials, RenderBadMaterialFile,
    ::testing::Values(BadFile{R"({"colour": [1, 0, 0)", "parse error"},
                      BadFile{R"({"metal": 0.35e888})", "number overflow parsing '0.35e888'"},
                      BadFile{R"({"emissive": 1e300})", "/emissive: expected a number of at least 0, got 1e+300"},
                      BadFile{R"({"colour": [1e300, 0, 0]})", "/colour: expected"},
                      BadFile{R"([1, 0, 0])", "expected an object"},
                      BadFile{R"({"color": [1, 0, 0]})", "/color: unknown key (known: colour,"},
                      BadFile{R"({"emissive": 1, "colour": [1.5, 0, 0]})", "/colour: expected [r, g, b]"},
                      BadFile{R"({"colour": [1, 0]})", "/colour: expected [r, g, b]"},
                      BadFile{R"({"colour": "#12345"})", "/colour: expected"},
                      BadFile{R"({"pattern_colour": ["a", 0, 0]})", "/pattern_colour: expected"},
                      BadFile{R"({"pattern": "zigzag"})", "/pattern: expected one of none, stripes, checks, dots, got \"zigzag\""},
                      BadFile{R"({"pattern_scale": 0})", "/pattern_scale: expected a number of cells per metre above 0"},
                      BadFile{R"({"pattern_scale": 1e-300})", "/pattern_scale: expected a number of cells per metre above 0"},
                      BadFile{R"({"emissive": -1})", "/emissive: expected a number of at least 0, got -1"},
                      BadFile{R"({"metal": 2})", "/metal: expected a number in 0..1, got 2"},
                      BadFile{R"({"rough": "soft"})", "/rough: expected a number in 0..1"}));

// Gives each test a folder of its own with two good materials and one bad one. The folder carries
// the test's name, so tests of this fixture running at the same time do not delete each other's
// files.
class RenderMaterialFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("fd_materials_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short never reached TearDown, so its leftovers are cleared before the new
    // files are written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write("brick", R"({"colour": [0.7, 0.3, 0.2]})");
    write("grass", R"({"colour": [0.3, 0.7, 0.2], "pattern": "checks"})");
    write("broken", R"({"colour": "red"})");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line reads the folder.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }

  fs::path dir;
};

TEST_F(RenderMaterialFolder, LoadingKeepsTheGoodFilesAndNamesEachBadOne) {
  MaterialLibrary lib(dir.string());
  // One bad file makes the whole call report failure, yet the good ones stay loaded; a failed
  // status here does not mean an empty library.
  Status s = lib.load_folder();
  ASSERT_FALSE(s);
  EXPECT_NE(s.message().find("broken.json: /colour: expected"), std::string::npos) << s.message();
  EXPECT_EQ(s.message().find("brick"), std::string::npos) << s.message();
  int brick = lib.resolve(MaterialAsset{"brick"});
  // A failed lookup also returns a usable slot, the default one, so the slot must be compared with
  // kDefault before its colour proves anything.
  ASSERT_NE(brick, MaterialLibrary::kDefault);
  EXPECT_FLOAT_EQ(lib.get(brick).colour.r, 0.7f);
  EXPECT_EQ(lib.get(lib.resolve(MaterialAsset{"grass"})).pattern, Pattern::Checks);
  EXPECT_EQ(lib.resolve(MaterialAsset{"broken"}), MaterialLibrary::kDefault);
}

TEST_F(RenderMaterialFolder, NamesResolveLazilyAndTheCachedSlotFollowsARename) {
  // Static so that the sink's lambda can reach it without a capture. It outlives a single run of
  // the test, hence the clear when the test is repeated in one process.
  static std::vector<std::string> reports;
  reports.clear();
  MaterialLibrary lib(dir.string());
  lib.set_error_sink([](const std::string& m) { reports.push_back(m); });

  MaterialAsset asset{"brick"};
  int brick = lib.resolve(asset);
  // Resolving writes the slot back into the asset, which is what makes the rename below a risk:
  // the stored slot still belongs to brick.
  EXPECT_EQ(asset.slot, brick);
  // Code that renames the asset without clearing the cached slot still gets the new material.
  asset.name = "grass";
  int grass = lib.resolve(asset);
  EXPECT_NE(grass, brick);
  EXPECT_EQ(lib.name(grass), "grass");

  // A file written after start-up is found on first use.
  write("paint", R"({"colour": [0, 0, 1]})");
  // load_folder is never called in this test, so each material here is read from disk when its
  // name is first resolved.
  EXPECT_FLOAT_EQ(lib.get(lib.resolve(MaterialAsset{"paint"})).colour.b, 1);

  // Unknown and bad names show the default material and are reported once each, however often asked.
  for (int i = 0; i < 3; ++i) {
    // Three different failures: no file, a file that does not parse, and a name that would lead
    // out of the folder. Each call passes a fresh asset, so the memory of what was already
    // reported has to live in the library.
    EXPECT_EQ(lib.resolve(MaterialAsset{"missing"}), MaterialLibrary::kDefault);
    EXPECT_EQ(lib.resolve(MaterialAsset{"broken"}), MaterialLibrary::kDefault);
    EXPECT_EQ(lib.resolve(MaterialAsset{"../brick"}), MaterialLibrary::kDefault);
  }
  // Nine failed lookups give three reports, in the order the names were first asked for.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_NE(reports[0].find("missing.json: no such file"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("broken.json: /colour"), std::string::npos) << reports[1];
  EXPECT_NE(reports[2].find("not a material name"), std::string::npos) << reports[2];
  // An asset with no name at all gets the default material too.
  EXPECT_EQ(lib.resolve(MaterialAsset{}), MaterialLibrary::kDefault);
}

TEST(RenderMaterialLibrary, TheGamesOwnMaterialsAllLoad) {
  MaterialLibrary lib(std::string(FD_DEFAULT_ASSET_DIR) + "/materials");
  Status s = lib.load_folder();
  EXPECT_TRUE(s) << s.message();
  // The status above speaks for the files that are there; these names also catch one that was
  // removed or renamed.
  for (const char* name : {"grass", "asphalt", "wall_cream", "skin_light", "shirt_stripes", "marker_gold"}) {
    EXPECT_NE(lib.resolve(MaterialAsset{name}), MaterialLibrary::kDefault) << name;
  }
}

}  // namespace
}  // namespace fd::test

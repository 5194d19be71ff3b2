// Every kind of mistake a scene file can hold, one small file each: the load is refused with a
// message naming the file, the JSON pointer and the reason.
#include <gtest/gtest.h>

#include "engine/data/json_scene_source.h"
#include "tests/engine/data/data_test_types.h"

namespace fd {
namespace {

// Loads scenes that each hold one mistake through a JsonSceneSource and checks the text of the
// refusal. A table row gives the scene, the file to be blamed, the JSON pointer and part of the
// reason; the parameterised test joins the first three into the expected start of the message and
// looks for the reason after it. Two plain tests on the same fixture cover failures that have no
// pointer: text that does not parse and a scene with no file.
const std::string kBad = std::string(FD_TEST_FIXTURES) + "/scenes/bad";

// The reason is a std::string because some rows build theirs from kBad at run time; the other
// members point at string literals, which live as long as the program.
struct BadFile {
  const char* scene;
  const char* file;  // where the mistake is, below the assets folder ("" for the scene's own file)
  // Array elements count from 0, and inside a key "~1" stands for "/": "Lid~1Knob" is the single
  // key "Lid/Knob". An empty key leaves two slashes together, as in
  // "/objects/0/overrides//components/Label", where it names the prefab's root.
  const char* pointer;
  // Searched for, not compared whole, so a row may stop early, as "position (0, 0, -20000) is
  // outside" does.
  std::string reason;
};

// gtest names each case by its scene rather than by the bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.scene; }

// Must stay below kBad: the duplicate id rows read it while the table is initialised, and objects
// at namespace scope in one file are initialised in the order they are defined.
const BadFile kBadFiles[] = {
    {"unknown_type", "", "/objects/0/components/0/type", "unknown component type 'Dor'"},
    {"unknown_field", "", "/objects/0/components/0/Sped", "unknown field 'Sped' in Door"},
    {"unknown_record_field", "", "/objects/0/components/0/Steps/1/Enabel", "unknown field 'Enabel' in Enables"},
    {"unknown_object_key", "", "/objects/0/colour", "unknown key 'colour' in an object"},
    {"unknown_top_key", "", "/objcts", "unknown key 'objcts' at the top"},
    {"missing_type", "", "/objects/0/components/0", "a component needs a \"type\""},
    {"class_wide_field", "", "/objects/0/components/0/Total", "'Total' is a class-wide field of Door"},
    {"wrong_kind", "", "/objects/0/components/0/Speed", "expected a number for float, found string"},
    {"wrong_kind_in_child", "", "/objects/0/children/0/position/1", "expected a number for float, found string"},
    {"unknown_asset", "", "/objects/0/components/0/Look", "no material named 'Redd'"},
    {"missing_id", "", "/objects/0/components/0/Steps/2/Enable/0", "no object or component with id 'door9'"},
    {"duplicate_id", "", "/objects/1/id", "duplicate id 'a' (first at " + kBad + "/scenes/duplicate_id.json: /objects/0/id)"},
    {"duplicate_id_across_include", "", "/objects/0/id",
     "duplicate id 'hud' (first at " + kBad + "/scenes/includes/dup.json: /objects/0/id)"},
    {"object_without_the_class", "", "/objects/1/components/0/Text",
     "a reference to the wrong kind of thing: object 'plain' has no Label"},
    {"component_of_another_class", "", "/objects/0/components/0/Text",
     "a reference to the wrong kind of thing: component 'd2' is a Door, not a Label"},
    {"component_for_an_object_field", "", "/objects/0/components/1/Target",
     "a reference to the wrong kind of thing: 'lbl' is a component (Label), the field takes an object"},
    {"reference_not_written_as_ref", "", "/objects/0/components/0/Text",
     "expected {\"ref\": \"id\"} or null for a reference to Label, found string"},
    {"reference_into_a_plain_object", "", "/objects/1/components/0/Target", "'plain' in 'plain/x' is not a prefab instance"},
    {"include_cycle", "scenes/includes/cycle_b.json", "/include/0",
     "including 'include_cycle' makes a cycle: include_cycle -> includes/cycle_b -> include_cycle"},
    {"missing_include", "", "/include/0", "no file 'includes/nope' to include"},
    {"include_outside_the_folder", "", "/include/0", "expected the name of a file in the scenes folder"},
    {"missing_prefab", "", "/objects/0/prefab", "no prefab named 'Nope'"},
    {"prefab_outside_the_folder", "", "/objects/0/prefab", "expected a prefab name"},
    {"prefab_cycle", "prefabs/Loop.json", "/objects/0/children/0/prefab", "prefab 'Loop' contains itself: Loop -> Loop"},
    {"prefab_two_roots", "prefabs/TwoRoots.json", "/objects", "a prefab holds exactly one root object"},
    {"prefab_with_a_bad_part", "prefabs/BadPart.json", "/objects/0/components/0/Sped", "unknown field 'Sped' in Door"},
    {"instance_with_children", "", "/objects/0/children", "unknown key 'children' in a prefab instance"},
    {"override_unknown_path", "", "/objects/0/overrides/Lid~1Knob", "no object 'Lid/Knob' in this prefab"},
    {"override_missing_component", "", "/objects/0/overrides//components/Label", "the prefab's root has no Label"},
    // Far-off places and extreme scales pass as numbers but break the navigation grid and float precision.
    {"position_outside_the_world", "", "/objects/0/children/0/position",
     "position (1e+15, 0, 0) is outside the world: each coordinate must be within 10000 m of the origin"},
    {"instance_outside_the_world", "", "/objects/0/position", "position (0, 10001, 0) is outside the world"},
    {"override_outside_the_world", "", "/objects/0/overrides/Lid/position", "position (0, 0, -20000) is outside"},
    {"scale_too_large", "", "/objects/0/scale",
     "scale (1, 20000, 1) is out of range: each component's size must be from 0.0001 to 10000"},
    {"scale_of_zero", "", "/objects/0/scale", "scale (1, 0, 1) is out of range"},
};

// Serves both TEST_P and TEST_F. Only the TEST_P body may call GetParam(), since the plain tests
// have no row behind them.
class SceneFileErrors : public ::testing::TestWithParam<BadFile> {
 protected:
  // gtest makes a new fixture for each test, so the registries are filled afresh each time. The
  // members, source included, are already constructed when this runs.
  void SetUp() override {
    test::register_data_test_types(types);
    assets.add(AssetKind::Material, "Wood");
  }
  // Returns the status by value, because the build it came from is destroyed on return.
  Status check(const std::string& scene) {
    std::unique_ptr<SceneBuild> build = source.begin_scene(scene);
    // A true result only ends the stepping; whether the load failed is read from status(). A build
    // that kept returning false would hang the test.
    while (!build->advance()) {
    }
    return build->status();
  }
  // Declared before source, as assets is: members are constructed in declaration order and source
  // takes both in its initialiser.
  TypeRegistry types;
  AssetRegistry assets;
  JsonSceneSource source{types, assets, kBad};
};

TEST_P(SceneFileErrors, AreRefusedNamingTheFileThePlaceAndTheReason) {
  const BadFile& c = GetParam();
  // An empty file means the scene's own: "missing_prefab" gives kBad/scenes/missing_prefab.json,
  // while "prefab_cycle" names its file and gives kBad/prefabs/Loop.json.
  std::string file = kBad + "/" + (*c.file ? std::string(c.file) : "scenes/" + std::string(c.scene) + ".json");
  Status st = check(c.scene);
  // Stops here if the load succeeded, as there is then no refusal to examine.
  ASSERT_FALSE(st.is_ok());
  std::string head = file + ": " + c.pointer + ": ";
  // The start must match exactly. substr shortens itself to a message that is too short, so that
  // case fails the comparison instead of throwing.
  EXPECT_EQ(st.message().substr(0, head.size()), head) << st.message();
  // The search begins after the head, so words in the path or pointer cannot pass for the reason.
  EXPECT_NE(st.message().find(c.reason, head.size()), std::string::npos) << st.message();
}

INSTANTIATE_TEST_SUITE_P(EachMistake, SceneFileErrors, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param_info) {
                           // gtest takes only letters, digits and underscores here and wants each
                           // name once, so a new row needs a scene name that fits.
                           return std::string(param_info.param.scene);
                         });

TEST_F(SceneFileErrors, ASyntaxErrorNamesTheFileLineAndColumn) {
  Status st = check("syntax_error");
  // rfind with position 0 can match only at the very start, which makes this a prefix test; the
  // parser's own wording after the column is left open.
  EXPECT_EQ(st.message().rfind(kBad + "/scenes/syntax_error.json: parse error at line 3, column 3: ", 0), 0u)
      << st.message();
}

TEST_F(SceneFileErrors, AMissingSceneNamesItsFile) {
  EXPECT_EQ(check("Nowhere").message(), kBad + "/scenes/Nowhere.json: no such file");
}

}  // namespace
}  // namespace fd

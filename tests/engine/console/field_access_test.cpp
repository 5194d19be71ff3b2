/*
 * Checks that component fields and object state can be read and written as JSON text through a
 * path such as "Panel.Steps[1].chatNum". A path is parsed, resolved against an object of the house
 * into a FieldAccess, and then used through get, set or canonical. Object and component references
 * pass through Refs, which turns target strings into ids and ids back into paths. The fixture
 * gives each test its own house, but Panel::Banner is static and outlives it, so tests that change
 * it depend on it being put back to 7.
 */
#include "engine/console/field_access.h"

#include <gtest/gtest.h>

#include "engine/data/value_json.h"
#include "engine/console/target_resolver.h"
#include "tests/engine/console/console_world.h"

namespace fd {
namespace {

using probe_test::HouseWorld;
using probe_test::Lamp;
using probe_test::Panel;

// Console-like references: paths in, paths out.
SceneObject* find(World& world, const nlohmann::json& j, std::string& error) {
  // get<std::string> throws on JSON that is not a string. Both readers below deal with null before
  // they call this.
  TargetResult r = TargetResolver(world).resolve(j.get<std::string>());
  if (!r.found()) error = r.message;
  return r.object;
}

// The callbacks capture the world by reference, so the world must outlive this object.
struct Refs {
  explicit Refs(World& world) {
    reader.object = [&world](const nlohmann::json& j, ObjectId& out, std::string& error) {
      // Clearing first makes null a successful write of an empty reference, and a failed lookup
      // cannot leave an old id behind.
      out = {};
      if (j.is_null()) return true;
      SceneObject* o = find(world, j, error);
      if (o) out = o->id();
      return o != nullptr;
    };
    reader.component = [&world](const nlohmann::json& j, const ValueType& type, ComponentId& out, std::string& error) {
      out = {};
      if (j.is_null()) return true;
      SceneObject* o = find(world, j, error);
      if (!o) return false;
      // The first component that the field's type accepts wins. For Panel.Light the target "/Yard"
      // gives its Lamp, and "/Hall/Window", which has no components, ends in the error below.
      for (const auto& c : o->components()) {
        if (type.accepts(*c)) {
          out = c->id();
          return true;
        }
      }
      error = "no fitting component";
      return false;
    };
    writer.object = [&world](ObjectId id) {
      // The path is worked out from the id at the time of printing, so a renamed object prints its
      // new path and an id that no longer leads to an object prints null.
      SceneObject* o = world.get(id);
      return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
    };
    writer.component = [&world](ComponentId id) {
      Component* c = world.get(id);
      return c ? nlohmann::json(c->object().path()) : nlohmann::json(nullptr);
    };
  }
  RefReader reader;
  RefWriter writer;
};

class FieldAccessTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a changed Banner does not leak into the next test.
  void TearDown() override { Panel::Banner = 7; }

  // Resolves against the fixture's house. A path that does not parse returns early and leaves out
  // untouched.
  Status access(const std::string& target, const std::string& path, FieldAccess& out) {
    FieldPath parsed;
    if (Status st = parse_field_path(path, parsed); !st) return st;
    return FieldAccess::resolve(house.at(target), parsed, out);
  }
  std::string get(const std::string& target, const std::string& path) {
    FieldAccess a;
    Status st = access(target, path, a);
    // Failures are folded into the returned string so that tables can compare a single value. The
    // "error: " prefix is what tells them from a printed field.
    return st ? a.get(refs.writer) : "error: " + st.message();
  }
  Status set(const std::string& target, const std::string& path, const std::string& json) {
    FieldAccess a;
    if (Status st = access(target, path, a); !st) return st;
    return a.set(json, refs.reader);
  }

  HouseWorld house;
  // Declared after house, since members are initialised in order and this one needs the finished
  // world.
  Refs refs{*house.world};
};

TEST_F(FieldAccessTest, ReadsFieldsThroughRecordsListsVectorsAndTheObjectsOwnState) {
  house.at("/Hall/Door").set_euler_angles({0, 90, 0});
  struct Case {
    std::string target, path, json;
  };
  // The expected text is exact. Floats print with a decimal point (0.0) and ints without (4), and
  // Brightness, a 0.1f, must print as 0.1 and not as the longer digits it has when widened to
  // double.
  const Case cases[] = {
      {"/Hall", "Panel.Win", R"("/Hall/Window")"},
      {"/Hall", "Panel.Zones", R"(["/Yard","/Hall/Closet"])"},
      {"/Hall", "Panel.Zones.length", "2"},
      {"/Hall", "Panel.Zones[1]", R"("/Hall/Closet")"},
      {"/Hall", "Panel.Steps[1]", R"({"Enable":[null,"/Hall/Closet/Shelf"],"chatNum":4})"},
      {"/Hall", "Panel.Steps[1].Enable.length", "2"},
      {"/Hall", "Panel.Steps[1].chatNum", "4"},
      {"/Hall", "Panel.Light", R"("/Yard")"},
      {"/Hall", "Panel.Offset", "[1.5,0.0,-2.0]"},
      {"/Hall", "Panel.Offset.z", "-2.0"},
      {"/Hall", "Panel.Tint.g", "0.5"},
      {"/Hall", "Panel.enabled", "true"},
      {"/Yard", "Panel::Banner", "7"},  // class-wide: any object will do
      {"/Hall/Door", "Lamp.Brightness", "0.1"},
      {"/Hall/Door", "Object.position", "[1.0,0.0,0.0]"},
      {"/Hall/Door", "Object.rotation.y", "90.0"},
      {"/Hall/Closet", "Object.activeSelf", "false"},
      {"/Hall/Closet/Shelf", "Object.activeSelf", "true"},
      {"/Hall/Window", "Object.tag", R"("Glass")"},
      {"/Hall/Window", "Object.name", R"("Window")"},
      {"/Hall/Closet/Shelf", "Object.path", R"("/Hall/Closet/Shelf")"},
  };
  for (const Case& c : cases) EXPECT_EQ(get(c.target, c.path), c.json) << c.target << " " << c.path;
}

TEST_F(FieldAccessTest, WritesFieldsAndReadsBackWhatWasWritten) {
  struct Case {
    std::string target, path, json, read_path, read_back;
  };
  // Growing Zones from 2 to 3 entries adds a null reference, and a colour given as three numbers
  // ends up with alpha 1.
  const Case cases[] = {
      {"/Hall", "Panel.Steps[0].chatNum", "5", "Panel.Steps[0].chatNum", "5"},
      {"/Hall", "Panel.Zones[0]", R"("/Hall/Door")", "Panel.Zones", R"(["/Hall/Door","/Hall/Closet"])"},
      {"/Hall", "Panel.Zones.length", "3", "Panel.Zones", R"(["/Yard","/Hall/Closet",null])"},
      // A whole list is replaced: its records start from their defaults, not from the old elements.
      {"/Hall", "Panel.Steps", R"([{"chatNum":2}])", "Panel.Steps", R"([{"Enable":[],"chatNum":2}])"},
      // One record is updated: fields not written keep their values.
      {"/Hall", "Panel.Steps[1]", R"({"chatNum":2})", "Panel.Steps[1]", R"({"Enable":[null,"/Hall/Closet/Shelf"],"chatNum":2})"},
      {"/Hall", "Panel.Light", R"("@Lamp#1")", "Panel.Light", R"("/Hall/Closet/Shelf")"},
      {"/Hall", "Panel.Light", "null", "Panel.Light", "null"},
      {"/Hall", "Panel.Offset.y", "4", "Panel.Offset", "[1.5,4.0,-2.0]"},
      {"/Hall", "Panel.Tint", "[0,0,1]", "Panel.Tint", "[0.0,0.0,1.0,1.0]"},
      {"/Yard", "Panel::Banner", "9", "Panel::Banner", "9"},
      {"/Hall/Door", "Object.position", "[3,2,1]", "Object.position", "[3.0,2.0,1.0]"},
      {"/Hall/Door", "Object.position.z", "-4", "Object.position", "[1.0,0.0,-4.0]"},
      {"/Hall/Door", "Object.tag", R"("Wood")", "Object.tag", R"("Wood")"},
  };
  for (const Case& c : cases) {
    // A house per case keeps the writes apart: one case replaces Zones[0] with the door, and the
    // next still expects "/Yard" there.
    HouseWorld fresh;
    // The fixture's refs look things up in the fixture's house, and ids from there would not
    // belong to this world.
    Refs fresh_refs(*fresh.world);
    FieldPath path;
    FieldAccess a;
    ASSERT_TRUE(parse_field_path(c.path, path));
    ASSERT_TRUE(FieldAccess::resolve(fresh.at(c.target), path, a));
    Status st = a.set(c.json, fresh_refs.reader);
    EXPECT_TRUE(st) << c.path << " = " << c.json << ": " << st.message();
    // The value is read through a newly resolved access, because the read path can differ from the
    // written one: writing Panel.Zones.length is checked by reading all of Panel.Zones.
    ASSERT_TRUE(parse_field_path(c.read_path, path));
    ASSERT_TRUE(FieldAccess::resolve(fresh.at(c.target), path, a));
    EXPECT_EQ(a.get(fresh_refs.writer), c.read_back) << c.path << " = " << c.json;
    // A fresh house does not undo a write to the static, so it is reset here between cases.
    Panel::Banner = 7;
  }
}

TEST_F(FieldAccessTest, ReachesNamedEntriesOfAListByTheirName) {
  // A name after a list picks the entry whose name field matches and stands for that entry's
  // value. "run" is the second entry and starts out true.
  EXPECT_EQ(get("/Hall", "Panel.param.run"), "true");
  ASSERT_TRUE(set("/Hall", "Panel.param.walk", "true"));
  EXPECT_EQ(get("/Hall", "Panel.param.walk"), "true");
  // "walk" is entry 0, so the index path must show the write made through the name.
  EXPECT_EQ(get("/Hall", "Panel.param[0].value"), "true");
  EXPECT_NE(get("/Hall", "Panel.param.jump").find("no entry named \"jump\""), std::string::npos);
  // "length" after a list still means its size, here the two entries walk and run.
  EXPECT_EQ(get("/Hall", "Panel.param.length"), "2");
}

TEST_F(FieldAccessTest, WritingTheObjectsStateActsOnTheObject) {
  ASSERT_TRUE(set("/Hall/Closet", "Object.activeSelf", "true"));
  // The shelf's own flag was on all along, so switching on the closet above it is enough.
  EXPECT_TRUE(house.at("/Hall/Closet/Shelf").active_in_hierarchy());
  ASSERT_TRUE(set("/Hall/Door", "Object.name", R"("Gate")"));
  // Paths follow the current name, so from here on the door is reached as "/Hall/Gate".
  EXPECT_EQ(house.at("/Hall/Gate").name(), "Gate");
  ASSERT_TRUE(set("/Hall", "Panel.enabled", "false"));
  const auto* panel = house.at("/Hall").get<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->enabled());
  // Child positions are world positions: moving the parent moves what the child reports.
  ASSERT_TRUE(set("/Hall", "Object.position", "[0,5,0]"));
  // The gate sits at (1, 0, 0) below the hall, so with the hall at (0, 5, 0) it reports (1, 5, 0).
  EXPECT_EQ(get("/Hall/Gate", "Object.position"), "[1.0,5.0,0.0]");
  // Rotations go through a quaternion and back: near, not equal.
  ASSERT_TRUE(set("/Hall/Gate", "Object.rotation", "[10,45,0]"));
  Vec3 e = house.at("/Hall/Gate").euler_angles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
}

TEST_F(FieldAccessTest, RefusesPathsThatNameNothing) {
  struct Case {
    std::string target, path, says;
  };
  // The last four paths already fail in the parser. The others parse and are refused when resolved
  // against the hall, its components and their fields.
  const Case cases[] = {
      {"/Hall", "Panel.Door", "no field"},
      {"/Hall", "Sofa.Legs", "no component class"},
      {"/Hall", "Lamp.Brightness", "has no Lamp"},
      {"/Hall", "Panel.Zones[5]", "past the end"},
      {"/Hall", "Panel.Offset.w", "has no"},
      {"/Hall", "Panel.Win[0]", "not a list"},
      {"/Hall", "Panel.Steps[0].Nope", "no field"},
      {"/Hall", "Panel::Win", "no class-wide field"},
      {"/Hall", "Panel.enabled.x", "no parts"},
      {"/Hall", "Object.size", "Object has no field"},
      {"/Hall", "Object.position.w", "only .x, .y and .z"},
      {"/Hall", "Object.name.x", "no parts"},
      {"/Hall", "Panel.Zones.length.x", "has no"},
      {"/Hall", "Panel", "bad field path"},
      {"/Hall", "Panel.Zones[one]", "bad field path"},
      {"/Hall", "Panel.Zones[1", "bad field path"},
      {"/Hall", ".Zones", "bad field path"},
  };
  for (const Case& c : cases) {
    std::string got = get(c.target, c.path);
    EXPECT_NE(got.find(c.says), std::string::npos) << c.path << " -> " << got;
    // A message fragment alone could also turn up in a printed value. The prefix proves that the
    // read was refused.
    EXPECT_TRUE(got.starts_with("error: ")) << c.path;
  }
}

TEST_F(FieldAccessTest, ABadWriteLeavesTheValueAsItWas) {
  struct Case {
    std::string target, path, json, says;
  };
  const Case cases[] = {
      // The second element fails after the list was resized and the first written.
      {"/Hall", "Panel.Steps", R"([{"chatNum":1},{"chatNum":"x"}])", "Panel.Steps"},
      {"/Hall", "Panel.Win", R"("/Nowhere")", "no root object"},
      {"/Hall", "Panel.Light", R"("/Hall/Window")", "no fitting component"},
      {"/Hall", "Panel.Zones.length", "-1", "length"},
      {"/Hall", "Panel.Offset.x", R"("far")", "a number"},
      {"/Hall/Door", "Object.position", "[1,2]", "[x, y, z]"},
      {"/Hall/Door", "Object.activeSelf", "1", "true or false"},
      {"/Hall/Door", "Object.path", R"("/Elsewhere")", "read only"},
      {"/Hall/Door", "Lamp.Switches", "2.5", "whole number"},
      {"/Hall/Door", "Lamp.Switches", "[2", "not a JSON value"},
  };
  for (const Case& c : cases) {
    std::string before = get(c.target, c.path);
    // The whole list is kept as well, to catch a write that stops halfway. In the first case
    // chatNum 1 goes into element 0 before "x" fails on element 1, so without a restore element 0
    // would read 1 instead of 0.
    std::string whole_before = get("/Hall", "Panel.Steps");
    Status st = set(c.target, c.path, c.json);
    // The cases share one house, so a write that wrongly succeeded would spoil the ones after it.
    // That is why this stops the test instead of only noting a failure.
    ASSERT_FALSE(st) << c.path << " = " << c.json;
    EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
    EXPECT_EQ(get(c.target, c.path), before) << c.path;
    EXPECT_EQ(get("/Hall", "Panel.Steps"), whole_before);
  }
}

TEST_F(FieldAccessTest, WritesIntoTheComponentItWasGiven) {
  // Two lamps on one object: the first unless told which.
  SceneObject& door = house.at("/Hall/Door");
  Lamp& second = door.add<Lamp>();
  FieldPath path;
  ASSERT_TRUE(parse_field_path("Lamp.Switches", path));
  FieldAccess a;
  // The last argument picks the component. Both lamps start with Switches at 0, so 3 in the second
  // and 0 in the first shows where the write went.
  ASSERT_TRUE(FieldAccess::resolve(door, path, a, &second));
  ASSERT_TRUE(a.set("3", refs.reader));
  EXPECT_EQ(second.Switches, 3);
  const auto* first = door.get<Lamp>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Switches, 0);
}

TEST_F(FieldAccessTest, TurnsScriptValuesIntoTheFormTheFieldPrints) {
  struct Case {
    std::string path, written, canonical;
  };
  // The result keeps the shape of what was written: Steps[1] comes back without chatNum, and whole
  // numbers stay 1 and 2 where get would print 1.0 and 2.0. 0.30000001 becomes 0.3 because both
  // round to the same float.
  const Case cases[] = {
      {"Panel.Light", R"("@Lamp#2")", R"("/Yard")"},
      {"Panel.Zones", R"(["tag:Glass",null])", R"(["/Hall/Window",null])"},
      {"Panel.Steps[1]", R"({"Enable":["@Panel.Win"]})", R"({"Enable":["/Hall/Window"]})"},
      {"Panel.Offset", "[0.30000001,1,2]", "[0.3,1,2]"},
      {"Panel.Offset.x", "0.1", "0.1"},
  };
  for (const Case& c : cases) {
    FieldAccess a;
    ASSERT_TRUE(access("/Hall", c.path, a)) << c.path;
    std::string out;
    // References are read into ids and printed back as paths, so "@Panel.Win" comes out as the
    // window it points to in the house at this moment.
    Status st = a.canonical(c.written, refs.reader, refs.writer, out);
    ASSERT_TRUE(st) << st.message();
    EXPECT_EQ(out, c.canonical) << c.path;
  }
}

TEST(FieldPath, ParsesClassFieldsIndexesAndClassWideFields) {
  FieldPath p;
  ASSERT_TRUE(parse_field_path("ChatBox.Lvl_Num[9].talk[0].chatNum", p));
  EXPECT_EQ(p.type, "ChatBox");
  EXPECT_FALSE(p.class_wide);
  using S = FieldPath::Step;
  // A name and an index are separate steps: a named step carries index 0, and an index step has an
  // empty name. "Lvl_Num[9]" therefore gives {"Lvl_Num", 0} followed by {"", 9}.
  EXPECT_EQ(p.steps, (std::vector<S>{{"Lvl_Num", 0}, {"", 9}, {"talk", 0}, {"", 0}, {"chatNum", 0}}));
  ASSERT_TRUE(parse_field_path("Banner::BannerNo", p));
  EXPECT_TRUE(p.class_wide);
  // p still held the five steps of the path before, so this also shows that parsing replaces old
  // steps and does not append to them.
  EXPECT_EQ(p.steps, (std::vector<S>{{"BannerNo", 0}}));
  for (const char* bad : {"", "Type", "Type.", "Type..f", "Type.f[]", "Type.f[1]x", "Type:f", "Type.f-g"}) {
    EXPECT_FALSE(parse_field_path(bad, p)) << bad;
  }
}

}  // namespace
}  // namespace fd

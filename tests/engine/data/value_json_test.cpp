#include "engine/data/value_json.h"

#include <gtest/gtest.h>

#include "tests/engine/data/data_test_types.h"

namespace fd {
namespace {

using json = nlohmann::json;

// The smallest possible record, used both as a nested field and as a list element. Its type name
// is part of the expected messages, as in "list of Inner", so renaming it changes them.
struct Inner {
  int32_t n = 0;
  static void describe(RecordBuilder<Inner>& r) { r.field("n", &Inner::n); }
};

// Has one field for each value kind that the storage switch in the error test handles, so a single
// object can hold any value under test. The names given to field are the JSON keys, and a key
// outside them is an error.
struct AllKinds {
  bool b = false;
  int32_t i = 0;
  float f = 0;
  std::string s;
  Vec3 v;
  Color c;
  ObjectRef o;
  Ref<test::Label> r;
  MaterialAsset m;
  std::vector<Inner> list;
  Inner rec;
  static void describe(RecordBuilder<AllKinds>& t) {
    t.field("b", &AllKinds::b).field("i", &AllKinds::i).field("f", &AllKinds::f).field("s", &AllKinds::s);
    t.field("v", &AllKinds::v).field("c", &AllKinds::c).field("o", &AllKinds::o).field("r", &AllKinds::r);
    t.field("m", &AllKinds::m).field("list", &AllKinds::list).field("rec", &AllKinds::rec);
  }
};

// References written {"ref": "obj3"} / {"ref": "comp5"} stand for the handles with index 3 / 5.
RefReader test_reader() {
  RefReader refs;
  refs.object = [](const json& j, ObjectId& out, std::string& error) {
    // The comma operator assigns first and then returns true, so null is a successful read that
    // clears the reference.
    if (j.is_null()) return out = {}, true;
    std::string name = j.at("ref");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "obj3" passes and "door9" fails with the message the error table expects.
    if (name.rfind("obj", 0) != 0) return error = "no object " + name, false;
    // "obj3" becomes {3, 1}. The second number is always 1 here and the writer prints only the
    // index, so the text survives a round trip.
    out = {uint32_t(std::stoi(name.substr(3))), 1};
    return true;
  };
  refs.component = [](const json& j, const ValueType&, ComponentId& out, std::string&) {
    // Dropping the four letters of "comp" leaves the index, so "comp5" gives {5, 1}. The prefix
    // itself is not checked, so documents must use that form.
    out = j.is_null() ? ComponentId{} : ComponentId{uint32_t(std::stoi(j.at("ref").get<std::string>().substr(4))), 1};
    return true;
  };
  // Accepts any name but "Blue", which gives the error table one asset name that is well formed
  // and still refused.
  refs.asset = [](AssetKind, const std::string& name, std::string& error) {
    if (name == "Blue") return error = "no material named 'Blue'", false;
    return true;
  };
  return refs;
}

RefWriter test_writer() {
  RefWriter refs;
  // An empty id tests false and is written as null, the mirror of how the reader takes null.
  refs.object = [](ObjectId id) { return id ? json{{"ref", "obj" + std::to_string(id.index)}} : json(nullptr); };
  refs.component = [](ComponentId id) { return id ? json{{"ref", "comp" + std::to_string(id.index)}} : json(nullptr); };
  return refs;
}

TEST(ValueJson, ReadsEveryKindAndWritesItBackUnchanged) {
  const ValueType& type = value_type_of<AllKinds>();
  const char* docs[] = {
      R"({"b": true, "i": -42, "f": 0.1, "s": "hi", "v": [1, 2.5, -3], "c": [0.5, 0.25, 1, 0.75],
          "o": {"ref": "obj3"}, "r": {"ref": "comp5"}, "m": "Red", "list": [{"n": 1}, {"n": 2}], "rec": {"n": 9}})",
      R"({"b": false, "i": 2147483647, "f": -1e-7, "s": "", "v": [0, 0, 0], "c": [0, 0, 0, 0],
          "o": null, "r": null, "m": null, "list": [], "rec": {"n": -2147483648}})",
  };
  // The second document covers the edges: both int32 limits, a small negative float, an empty
  // string and list, and null references.
  for (const char* text : docs) {
    SCOPED_TRACE(text);
    json in = json::parse(text);
    AllKinds value;
    value.m.slot = 4;  // a resolved slot belongs to the old name
    ASSERT_TRUE(value_from_json(type, &value, in, test_reader(), "/x").is_ok());
    EXPECT_EQ(value.m.slot, -1);
    // The comparison is between JSON values, where 1 and 1.0 count as equal, so only the numeric
    // value of whole floats matters and not how they are spelled.
    EXPECT_EQ(value_to_json(type, &value, test_writer()), in);  // floats print as written: 0.1, not 0.100000001
  }
  // The fields are also checked one by one, because a reader and a writer that made the same
  // mistake, such as swapping two components, would still pass the round trip.
  AllKinds value;
  ASSERT_TRUE(value_from_json(type, &value, json::parse(docs[0]), test_reader(), "").is_ok());
  EXPECT_EQ(value.i, -42);
  EXPECT_FLOAT_EQ(value.f, 0.1f);
  EXPECT_EQ(value.v, (Vec3{1, 2.5f, -3}));
  EXPECT_EQ(value.c, (Color{0.5f, 0.25f, 1, 0.75f}));
  EXPECT_EQ(value.o.id, (ObjectId{3, 1}));
  EXPECT_EQ(value.r.id, (ComponentId{5, 1}));
  EXPECT_EQ(value.m.name, "Red");
  ASSERT_EQ(value.list.size(), 2u);
  EXPECT_EQ(value.list[1].n, 2);
  EXPECT_EQ(value.rec.n, 9);
}

TEST(ValueJson, LenientFormsReadAsTheirValues) {
  AllKinds value;
  // These values are set beforehand so that the checks can tell a kept field (rec.n stays 4) from
  // a replaced list (three elements become one).
  value.rec.n = 4;
  value.list = {{1}, {2}, {3}};
  json in = json::parse(R"({"i": 3.0, "f": 2, "c": [0.1, 0.2, 0.3], "m": "", "rec": {}, "list": [{"n": 8}]})");
  ASSERT_TRUE(value_from_json(value_type_of<AllKinds>(), &value, in, test_reader(), "").is_ok());
  EXPECT_EQ(value.i, 3);
  EXPECT_EQ(value.f, 2.0f);
  EXPECT_EQ(value.c.a, 1.0f);  // [r, g, b] is opaque
  EXPECT_TRUE(value.m.is_none());
  EXPECT_EQ(value.rec.n, 4);  // a field the record leaves out keeps its value
  ASSERT_EQ(value.list.size(), 1u);  // a list is replaced whole
  EXPECT_EQ(value.list[0].n, 8);
}

// Places are written as JSON Pointers below the given "/x": element 1 of a list and its field n
// give "/x/1/n", and a slash inside a key is escaped as ~1, so "a/b" becomes "/x/a~1b".
TEST(ValueJson, BadValuesNameThePlaceAndTheReason) {
  struct Case {
    const ValueType& type;
    const char* json;
    const char* message;
  };
  // The integer cases sit outside the int32 range of -2147483648 to 2147483647, one of them by a
  // single step, and 2.5 shows that a fraction is refused and not rounded.
  const Case cases[] = {
      {value_type_of<float>(), R"("fast")", "/x: expected a number for float, found string"},
      {value_type_of<float>(), "1e300", "/x: 1e+300 is out of range for float"},
      {value_type_of<int32_t>(), "2.5", "/x: expected a whole number for int, found number 2.5"},
      {value_type_of<int32_t>(), "3000000000", "/x: 3000000000 is out of range for int"},
      {value_type_of<int32_t>(), "-2147483649", "/x: -2147483649 is out of range for int"},
      {value_type_of<int32_t>(), "true", "/x: expected a whole number for int, found boolean"},
      {value_type_of<bool>(), "1", "/x: expected true or false for bool, found number 1"},
      {value_type_of<std::string>(), "null", "/x: expected a string for string, found null"},
      {value_type_of<Vec3>(), "[1, 2]", "/x: expected [x, y, z] for vector, found an array of 2"},
      {value_type_of<Vec3>(), R"([1, "a", 3])", "/x/1: expected a number for float, found string"},
      {value_type_of<Color>(), "[1, 1, 1, 1, 1]", "/x: expected [r, g, b] or [r, g, b, a] for colour, found an array of 5"},
      {value_type_of<std::vector<Inner>>(), R"({"n": 1})", "/x: expected an array for list of Inner, found object"},
      {value_type_of<std::vector<Inner>>(), R"([{"n": 1}, {"n": "a"}])",
       "/x/1/n: expected a whole number for int, found string"},
      {value_type_of<Inner>(), R"({"a/b": 1})", "/x/a~1b: unknown field 'a/b' in Inner"},
      {value_type_of<MaterialAsset>(), "5", "/x: expected a name for material, found number 5"},
      {value_type_of<MaterialAsset>(), R"("Blue")", "/x: no material named 'Blue'"},
      {value_type_of<ObjectRef>(), R"({"ref": "door9"})", "/x: no object door9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AllKinds any;
    void* storage = nullptr;
    // The reader gets an untyped pointer, so it must point to a member of exactly the type that
    // c.type describes. A new kind needs its own case here, or storage stays null.
    switch (c.type.kind) {
      case ValueKind::Float: storage = &any.f; break;
      case ValueKind::Int: storage = &any.i; break;
      case ValueKind::Bool: storage = &any.b; break;
      case ValueKind::String: storage = &any.s; break;
      case ValueKind::Vec3: storage = &any.v; break;
      case ValueKind::Color: storage = &any.c; break;
      case ValueKind::List: storage = &any.list; break;
      case ValueKind::Record: storage = &any.rec; break;
      case ValueKind::Asset: storage = &any.m; break;
      case ValueKind::Object: storage = &any.o; break;
      case ValueKind::Component: storage = &any.r; break;
    }
    Status st = value_from_json(c.type, storage, json::parse(c.json), test_reader(), "/x");
    EXPECT_EQ(st.message(), c.message);
  }
}

// With no object callback set even null is refused, although null is a valid empty reference when
// a callback exists.
TEST(ValueJson, ReferencesNeedAReaderThatTakesThem) {
  ObjectRef o;
  Status st = value_from_json(value_type_of<ObjectRef>(), &o, json(nullptr), RefReader{}, "/Target");
  EXPECT_EQ(st.message(), "/Target: object references cannot be set here");
}

}  // namespace
}  // namespace fd

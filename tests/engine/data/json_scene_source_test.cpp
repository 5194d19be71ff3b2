/*
 * Loads scenes through JsonSceneSource into a World and checks the objects, components and
 * references that come out. The MainScene tests load "Main" from the fixture folder in SetUp and
 * then look objects up by path. The MemoryScenes tests hand the source a map of file texts
 * instead, and cover loading over several frames, failed loads, shared includes and refused names.
 * In both, the component types are registered and the world is given its source before a load
 * starts.
 */
#include "engine/data/json_scene_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/data/data_test_types.h"

namespace fd {
namespace {

using test::CarController;
using test::Door;
using test::FancyLabel;
using test::Label;
using test::Levels;

const std::string kGood = std::string(FD_TEST_FIXTURES) + "/scenes/good";

// An object by its path of names from a root ("/Hud/Title").
SceneObject* find(const World& world, std::string_view path) {
  // Walks one name at a time, starting after the leading slash. For "/Hud/Title" (10 characters)
  // the first name runs from 1 to 4; the next starts at 5, finds no further slash and is cut at
  // 10; start then becomes 11 and the loop ends. A null at means the search is still among the
  // roots.
  SceneObject* at = nullptr;
  size_t start = 1;
  while (start <= path.size()) {
    // find() gives npos after the last slash; min() turns that into the end of the path, which
    // also keeps start = slash + 1 from wrapping round to 0.
    size_t slash = std::min(path.find('/', start), path.size());
    std::string_view name = path.substr(start, slash - start);
    SceneObject* next = nullptr;
    if (!at) {
      for (ObjectId id : world.roots()) {
        SceneObject* o = world.get(id);
        // The first root with the name wins; later ones with the same name are passed over.
        if (o && o->name() == name && !next) next = o;
      }
    } else {
      next = at->find_child(name);
    }
    if (!next) return nullptr;
    at = next;
    start = slash + 1;
  }
  return at;
}

void expect_near(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class MainScene : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_data_test_types(types);
    // Adding one material makes the whole kind checked, so a scene loaded here may name "Wood" but
    // no other material.
    assets.add(AssetKind::Material, "Wood");
    world.set_scene_source(&source);
    Status st = world.load_scene_now("Main");
    ASSERT_TRUE(st.is_ok()) << st.message();
  }
  SceneObject& at(std::string_view path) {
    SceneObject* o = find(world, path);
    EXPECT_TRUE(o) << path;
    // The function returns a reference, so it cannot use ASSERT_TRUE, which needs a void function.
    // Throwing ends the test instead of dereferencing null.
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  template <class T>
  T* component_at(std::string_view path) {
    return at(path).get<T>();
  }

  // The order matters: source is built from types and assets, so they come first. The world is
  // given a pointer to source and is declared last, so it is destroyed before the things it uses.
  TypeRegistry types;
  AssetRegistry assets;
  JsonSceneSource source{types, assets, kGood};
  World world{types};
};

TEST_F(MainScene, ObjectsComeWithTheirPropertiesAndIncludedObjectsFirst) {
  std::vector<std::string> roots;
  for (ObjectId id : world.roots()) roots.push_back(world.get(id)->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Hud", "Door", "levels", "FamilyCar", "Car", "Garage", "Watcher"}));

  SceneObject& door = at("/Door");
  EXPECT_EQ(door.tag(), "Wall");
  expect_near(door.local_position(), {1, 2, 3});
  expect_near(door.local_scale(), {2, 2, 2});
  expect_near(door.forward(), {1, 0, 0});  // a heading of 90 faces +x
  ASSERT_EQ(door.child_count(), 2u);
  EXPECT_EQ(door.child(0)->name(), "Lamp");
  EXPECT_EQ(door.child(1)->name(), "Sign");
  EXPECT_EQ(at("/Hud").tag(), "Untagged");

  EXPECT_FALSE(at("/Door/Lamp").active_self());
  EXPECT_TRUE(at("/Door/Lamp/Bulb").active_self());
  // The bulb's own flag is still true; it counts as inactive in the hierarchy because its parent,
  // the lamp, is off.
  EXPECT_FALSE(at("/Door/Lamp/Bulb").active_in_hierarchy());

  std::vector<Door*> doors = door.get_all<Door>();
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_TRUE(doors[0]->enabled());
  EXPECT_FALSE(doors[1]->enabled());
  EXPECT_EQ(doors[0]->Speed, 2.5f);
  EXPECT_EQ(doors[0]->Count, 3);
  EXPECT_TRUE(doors[0]->Locked);
  EXPECT_EQ(doors[0]->Caption, "front");
  EXPECT_EQ(doors[1]->Caption, "door");  // a field the file leaves out keeps its default
  EXPECT_EQ(component_at<Label>("/Door/Sign")->text, "exit");
}

TEST_F(MainScene, ReferencesPointAtTheCreatedObjectsAndComponents) {
  std::vector<Door*> doors = at("/Door").get_all<Door>();
  ASSERT_EQ(doors.size(), 2u);
  Door& door = *doors[0];
  // An object's id in a component field means that object's first fitting component.
  EXPECT_EQ(world.get(door.Text), component_at<Label>("/Hud/Title"));
  EXPECT_EQ(world.get(door.Target), &at("/Door/Lamp"));
  ASSERT_EQ(door.Steps.size(), 3u);
  ASSERT_EQ(door.Steps[0].Enable.size(), 2u);
  EXPECT_EQ(world.get(door.Steps[0].Enable[0]), &at("/Door/Lamp"));
  // A null in the list stays as an entry of its own, which is why the size above is 2 and not 1.
  EXPECT_TRUE(door.Steps[0].Enable[1].is_null());
  EXPECT_TRUE(door.Steps[1].Enable.empty());
  EXPECT_EQ(door.Steps[1].Delay, 2);
  EXPECT_EQ(world.get(door.Steps[2].Enable[0]), &at("/Door"));
  EXPECT_EQ(door.Look.name, "Wood");
  // A component's id; a field of a base class takes a derived one.
  EXPECT_EQ(world.get(doors[1]->Text), component_at<FancyLabel>("/Hud/Fancy"));
}

TEST_F(MainScene, EachPrefabInstanceHasItsOwnPartsAndOverrides) {
  CarController* first = component_at<CarController>("/FamilyCar");
  CarController* second = component_at<CarController>("/Car");
  ASSERT_TRUE(first && second);
  expect_near(at("/FamilyCar").local_position(), {0, 0, 10});

  // References inside the prefab stay inside their instance.
  EXPECT_EQ(world.get(first->Wheel), component_at<Label>("/FamilyCar/Body/Wheel"));
  // Both cars have a part at Body/Wheel. Comparing each reference with the wheel under its own
  // root shows that the instances do not share targets.
  EXPECT_EQ(world.get(second->Wheel), component_at<Label>("/Car/Body/Wheel"));
  EXPECT_EQ(world.get(second->Body), &at("/Car/Body"));

  // Overrides of the first instance only; an override's reference reaches the scene's ids.
  EXPECT_EQ(first->Speed, 3.0f);
  EXPECT_EQ(world.get(first->Home), &at("/Door"));
  // The override switches off a part deep in the first instance; the matching check on /Car below
  // shows that the other instance keeps its own flag.
  EXPECT_FALSE(at("/FamilyCar/Body/Wheel").active_self());
  EXPECT_EQ(second->Speed, 1.5f);
  EXPECT_TRUE(second->Home.is_null());
  EXPECT_TRUE(at("/Car/Body/Wheel").active_self());

  // A prefab inside a prefab: the outer prefab overrides the inner one, the scene overrides both.
  EXPECT_EQ(component_at<CarController>("/Garage/Car")->Speed, 12.0f);

  // "instance/id" reaches into an instance from outside.
  CarController* watcher = component_at<CarController>("/Watcher");
  EXPECT_EQ(world.get(watcher->Wheel), component_at<Label>("/Car/Body/Wheel"));
  EXPECT_EQ(world.get(watcher->Body), &at("/FamilyCar/Body"));
}

TEST_F(MainScene, AListWithARecordPerLevelReadsEveryEntry) {
  Levels* levels = component_at<Levels>("/levels");
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->Tint, (Color{1, 0, 0, 1}));
  ASSERT_EQ(levels->Setups.size(), 20u);
  // Each value is derived from its index, so an entry lost, repeated or out of order shows up:
  // entry 3 must hold Time 30, Spawn {3, 0, 0} and "Level 3".
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(levels->Setups[i].Time, 10 * i);
    EXPECT_EQ(levels->Setups[i].Spawn, (Vec3{float(i), 0, 0}));
    EXPECT_EQ(levels->Setups[i].Title, "Level " + std::to_string(i));
  }
}

TEST_F(MainScene, FieldsAreInPlaceBeforeTheCreationCalls) {
  // on_create copies Speed into speed_at_create. A result of 1 would mean that it ran before the
  // file's value was written, and -1 that it never ran.
  EXPECT_EQ(at("/Door").get<Door>()->speed_at_create, 2.5f);
}

// ---- scenes from memory ------------------------------------------------------------------------

std::string objects_scene(int count, const std::string& last = "") {
  // Builds a scene of count roots named O0, O1 and so on, each with one Door. The last argument is
  // raw JSON pasted in after them, so with a count above 0 it has to bring its own leading comma.
  std::string text = R"({ "objects": [)";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) +
            R"(", "components": [{"type": "Door", "Speed": 2}]})";
  }
  return text + last + "] }";
}

class MemoryScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_data_test_types(types);
    world.set_scene_source(&source);
  }
  // The keys are paths below the assets folder, with the extension, such as "scenes/Main.json".
  void use(std::map<std::string, std::string> files) { source.use_files(std::move(files)); }

  TypeRegistry types;
  AssetRegistry assets;
  // In these tests the folder name shows up only as the start of error messages, as in
  // "assets/scenes/Broken.json".
  JsonSceneSource source{types, assets, "assets"};
  World world{types};
};

TEST_F(MemoryScenes, ABackgroundLoadMovesOverSeveralFramesAndSwapsAtTheEnd) {
  use({{"scenes/Tiny.json", objects_scene(1)}, {"scenes/Big.json", objects_scene(1000)}, {"scenes/Start.json", objects_scene(2)}});
  ASSERT_TRUE(world.load_scene_now("Start").is_ok());
  int frames_for[2] = {};
  const char* names[] = {"Tiny", "Big"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(names[k]);
    // The scene that is current differs per round: "Start" while Tiny loads, then "Tiny" while Big
    // loads.
    std::string before = world.scene_name();
    LoadOperation op = world.load_scene_async(names[k]);
    float last = op.progress();
    while (!op.done()) {
      // Stops the test if a load never finishes, which would otherwise loop forever.
      ASSERT_LT(frames_for[k], 100);
      EXPECT_EQ(world.scene_name(), before);  // the old scene runs on while the new one is read
      world.frame(1.0f / 60);
      ++frames_for[k];
      // Progress has to grow strictly on each frame, the one that finishes the load included; a
      // frame that leaves it unchanged fails here.
      EXPECT_GT(op.progress(), last);
      last = op.progress();
    }
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(world.scene_name(), names[k]);
  }
  EXPECT_GE(frames_for[0], 3);  // even a tiny scene shows a moving progress bar
  EXPECT_GT(frames_for[1], frames_for[0]);
  // Exactly the 1000 objects of Big: those of the scene before it are gone after the swap.
  EXPECT_EQ(world.object_count(), 1000u);
}

TEST_F(MemoryScenes, ABadSceneLeavesTheCurrentSceneAsItWas) {
  // The mistake is in the last object, after 300 good ones.
  use({{"scenes/Start.json", objects_scene(2)},
       {"scenes/Broken.json", objects_scene(300, R"(, {"components": [{"type": "Door", "Speed": "fast"}]})")}});
  ASSERT_TRUE(world.load_scene_now("Start").is_ok());
  std::vector<ObjectId> roots = world.roots();

  Status st = world.load_scene_now("Broken");
  // The good objects take indexes 0 to 299, so the bad one appended after them is /objects/300.
  EXPECT_EQ(st.message(), "assets/scenes/Broken.json: /objects/300/components/0/Speed: expected a number for float, found string");
  LoadOperation op = world.load_scene_async("Broken");
  for (int i = 0; i < 10 && !op.done(); ++i) world.frame(1.0f / 60);
  EXPECT_TRUE(op.failed());

  EXPECT_EQ(world.scene_name(), "Start");
  // The ids are compared, not just the names, so a scene that was torn down and built again with
  // new objects would not pass.
  EXPECT_EQ(world.roots(), roots);
  EXPECT_EQ(world.object_count(), 2u);
}

TEST_F(MemoryScenes, AFileIncludedTwiceGivesItsObjectsOnce) {
  // Includes are read depth first, before a file's own objects: a brings in Shared and then adds
  // A, b finds parts/shared already read and adds only B, and Own comes last. Reading the shared
  // file twice would also define its id "shared" twice.
  use({{"scenes/Main.json", R"({"include": ["a", "parts/b"], "objects": [{"name": "Own"}]})"},
       {"scenes/a.json", R"({"include": ["parts/shared"], "objects": [{"name": "A"}]})"},
       {"scenes/parts/b.json", R"({"include": ["parts/shared"], "objects": [{"name": "B"}]})"},
       {"scenes/parts/shared.json", R"({"objects": [{"id": "shared", "name": "Shared"}]})"}});
  Status st = world.load_scene_now("Main");
  ASSERT_TRUE(st.is_ok()) << st.message();
  std::vector<std::string> roots;
  for (ObjectId id : world.roots()) roots.push_back(world.get(id)->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Shared", "A", "B", "Own"}));
}

TEST_F(MemoryScenes, NamesThatCouldLeaveTheFolderAreRefused) {
  // Both a scene and a prefab called Main exist, so a name such as "../scenes/Main" would reach a
  // real file if it were simply joined to the folder. The refusal has to come from the name
  // itself.
  use({{"scenes/Main.json", objects_scene(1)}, {"prefabs/Main.json", R"({"objects": [{"name": "P"}]})"}});
  for (std::string name : {"../scenes/Main", "sub/Main", "Main.json", "", "/etc/passwd", "Ma\\in"}) {
    SCOPED_TRACE(name);
    Status st = world.load_scene_now(name);
    EXPECT_EQ(st.message(), "not a scene name: '" + name + "' (letters, digits, spaces, '_' and '-' only)");
    std::unique_ptr<SceneBuild> build = source.begin_prefab(name);
    // A refused name still yields a build object; its first advance() already returns true, and
    // the error is read from status().
    EXPECT_TRUE(build->advance());
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this text.
    EXPECT_EQ(build->status().message().rfind("not a prefab name", 0), 0u);
  }
  EXPECT_TRUE(world.load_scene_now("Main").is_ok());
}

}  // namespace
}  // namespace fd

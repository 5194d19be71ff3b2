// The car camera (FollowCamera, with the numbers the play scene gives it): it sits behind and above
// the car and eases after it; whatever solid stands between the car and its place (a wall, a lamp
// post, a tree: the town's own props, read from their prefabs) brings it in front of that at once,
// so it never shows the inside of a wall. And every prop the streets are dressed with is solid to it.
#include <gtest/gtest.h>

#include <map>

#include "engine/data/json_scene_source.h"
#include "tests/engine/data/asset_text.h"
#include "engine/kits/follow_camera.h"
#include "tests/engine/kits/kits_test_support.h"

namespace fd::test {
namespace {

const std::string kAssets = FD_DEFAULT_ASSET_DIR;

// The props' prefabs and a scene of ground, a car-sized box at the origin facing +z, the camera, and
// `extra` (more objects, JSON).
class CarCameraWorld {
 public:
  explicit CarCameraWorld(const std::string& extra) : source_(w.registry, assets_, kAssets) {
    Status st = assets_.scan(kAssets);
    EXPECT_TRUE(st) << st.message();
    std::map<std::string, std::string> files;
    for (const char* prop : {"StreetLamp", "Bench", "Bush", "Tree"}) {
      const std::string path = std::string("prefabs/") + prop + ".json";
      files[path] = read_asset(path);
    }
    files["scenes/Street.json"] = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [200, 1, 200]}]},
        {"id": "car", "name": "Car", "components": [{"type": "Collider", "size": [1.8, 1.2, 4.2], "center": [0, 0.95, 0]}]},
        {"name": "CarCamera", "position": [0, 10, -30],
         "components": [{"type": "FollowCamera", "target": {"ref": "car"}, "offset": [0, 3.3, -7.5], "lookHeight": 1.3, "sharpness": 5}]})" +
                                  extra + "]}";
    source_.use_files(files);
    w.world->set_scene_source(&source_);
    st = w.world->load_scene_now("Street");
    EXPECT_TRUE(st) << st.message();
  }
  SceneObject& named(const char* name) {
    for (ObjectId id : w.world->roots())
      if (SceneObject* o = w.world->get(id); o && o->name() == name) return *o;
    ADD_FAILURE() << "no " << name;
    return *w.world->get(w.world->roots().at(0));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.world->frame(1.0f / 60);
  }

  KitsWorld w;

 private:
  AssetRegistry assets_;
  JsonSceneSource source_;
};

constexpr Vec3 kLook{0, 1.3f, 0};
constexpr Vec3 kPlace{0, 3.3f, -7.5f};  // behind and above the car at the origin

struct InTheWay {
  const char* name;
  const char* object;  // JSON of what stands behind the car
  float near_face_z;   // the side of it that faces the car
};

class CarCamera : public ::testing::TestWithParam<InTheWay> {};

TEST_P(CarCamera, ComesInFrontOfWhatStandsBetweenItAndTheCar) {
  const InTheWay& c = GetParam();
  CarCameraWorld s(std::string(",") + c.object);
  s.frames(3);
  const SceneObject& cam = s.named("CarCamera");
  const Vec3 p = cam.position();
  EXPECT_GT(p.z, c.near_face_z) << "behind (or inside) it at z " << p.z;
  EXPECT_LT(p.z, -1.0f) << "it came in further than the way was blocked";
  // Still on the line from the car's look point to its place, and looking at the car.
  const Vec3 along = normalize(kPlace - kLook);
  EXPECT_NEAR(dot(normalize(p - kLook), along), 1.0f, 1e-3f);
  EXPECT_NEAR(dot(cam.forward(), -along), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Behind, CarCamera,
    ::testing::Values(
        InTheWay{"Wall", R"({"name": "Wall", "position": [0, 3, -5], "components": [{"type": "Collider", "size": [20, 6, 0.3]}]})", -4.85f},
        InTheWay{"LampPost", R"({"prefab": "StreetLamp", "name": "Lamp", "position": [0, 0, -4]})", -3.93f},
        InTheWay{"TreeCrown", R"({"prefab": "Tree", "name": "Tree", "position": [0, 0, -6.5]})", -6.5f - 1.3f}),
    [](const ::testing::TestParamInfo<InTheWay>& param_info) { return std::string(param_info.param.name); });

TEST(CarCamera, SitsBehindAndAboveAndEasesAfterTheCar) {
  CarCameraWorld s("");
  SceneObject& car = s.named("Car");
  const SceneObject& cam = s.named("CarCamera");
  s.frames(1);
  EXPECT_LT(distance(cam.position(), kPlace), 1e-3f) << "switched on, it starts at its place";
  // The car jumps 2 m ahead and turns to face +x: the camera follows a share of the way each frame
  // (no jump), and has caught up within two seconds, behind the car's new heading.
  car.set_position({0, 0, 2});
  car.set_rotation(Quat::from_heading(90));
  s.frames(1);
  const float first = distance(cam.position(), kPlace);
  EXPECT_GT(first, 0.01f);
  EXPECT_LT(first, 1.5f) << "it jumped";
  s.frames(120);
  EXPECT_LT(distance(cam.position(), Vec3{-7.5f, 3.3f, 2}), 0.01f);
}

// What the streets are dressed with is solid to line tests (the camera's and everyone's): a line
// through each prop, at the height of its solid part, meets it.
TEST(CarCamera, TheStreetPropsAreSolidToItsLineTests) {
  struct Prop {
    const char* prefab;
    float height;  // of the line, metres
  } props[] = {{"StreetLamp", 1.5f}, {"Bench", 0.6f}, {"Bush", 0.5f}, {"Tree", 1.0f}, {"Tree", 3.3f}};
  for (const Prop& prop : props) {
    CarCameraWorld s(std::string(R"(, {"prefab": ")") + prop.prefab + R"(", "name": "Prop", "position": [20, 0, 0]})");
    s.frames(1);
    auto hit = line_test(*s.w.world, {20, prop.height, -5}, {20, prop.height, 5});
    ASSERT_TRUE(hit) << prop.prefab << " at " << prop.height << " m";
    EXPECT_LT(hit->distance, 5.0f) << prop.prefab;
  }
}

}  // namespace
}  // namespace fd::test

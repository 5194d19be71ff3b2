#pragma once
// A small house built in code for the console's tests, with component classes of its own:
//
//   /Hall            Panel (Win, Zones, Steps, Light, Offset, Tint; class-wide Banner)
//     /Hall/Door     Lamp #0                       position (1, 0, 0) below Hall at (0, 0, 0)
//     /Hall/Closet   inactive
//       Shelf        Lamp #1, tag Dust
//     /Hall/Window   tag Glass
//   /Yard            Lamp #2, Ticker, tag Glass    position (0, 0, 10)
//
// Scenes "House" (the above) and "Empty" come from an in-memory source; other names fail to load.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_source.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace fd::probe_test {

struct Step {
  std::vector<ObjectRef> Enable;
  int32_t chatNum = 0;
  static void describe(RecordBuilder<Step>& r) { r.field("Enable", &Step::Enable).field("chatNum", &Step::chatNum); }
};

// A named entry, as an animation controller's parameters are.
struct Flag {
  std::string name;
  bool value = false;
  static void describe(RecordBuilder<Flag>& r) { r.field("name", &Flag::name).field("value", &Flag::value); }
};

class Lamp : public Component {
 public:
  float Brightness = 0.1f;
  int32_t Switches = 0;
  std::string Label;
  bool Flagged = false;
  int32_t Pauses = 0;
  void Toggle() { world().log().info("toggled " + object().name()); }
  void Count(int n) { Switches += n; }
  void Dim(float by) { Brightness -= by; }
  void Rename(const std::string& s) { Label = s; }
  void Flag(bool on) { Flagged = on; }
  void Relabel(const std::string& s, int n) { Label = s + "#" + std::to_string(n); }
  void on_application_pause(bool paused) override { Pauses += paused ? 1 : 0; }
  static void describe(TypeBuilder<Lamp>& t) {
    t.field("Brightness", &Lamp::Brightness).field("Switches", &Lamp::Switches).field("Label", &Lamp::Label);
    t.field("Flagged", &Lamp::Flagged).field("Pauses", &Lamp::Pauses);
    t.op("Toggle", &Lamp::Toggle).op("Count", &Lamp::Count).op("Dim", &Lamp::Dim).op("Rename", &Lamp::Rename);
    t.op("Flag", &Lamp::Flag);
    t.op("Relabel", {ArgKind::String, ArgKind::Int}, [](Lamp& l, const std::vector<OpArg>& a) {
      l.Relabel(std::get<std::string>(a[0]), std::get<int>(a[1]));
    });
  }
};

class Panel : public Component {
 public:
  static int32_t Banner;
  ObjectRef Win;
  std::vector<ObjectRef> Zones;
  std::vector<Step> Steps;
  Ref<Lamp> Light;
  Vec3 Offset{1.5f, 0, -2};
  Color Tint{1, 0.5f, 0, 1};
  std::vector<Flag> param{{"walk", false}, {"run", true}};
  static void describe(TypeBuilder<Panel>& t) {
    t.field("param", &Panel::param);
    t.field("Win", &Panel::Win).field("Zones", &Panel::Zones).field("Steps", &Panel::Steps);
    t.field("Light", &Panel::Light).field("Offset", &Panel::Offset).field("Tint", &Panel::Tint);
    t.class_field("Banner", &Panel::Banner);
  }
};

// Counts its updates and writes "ticked N" to the log at the update numbered Every, 2 Every, ...
class Ticker : public Component {
 public:
  int32_t Updates = 0;
  int32_t Every = 30;
  void update() override {
    ++Updates;
    if (Every > 0 && Updates % Every == 0) world().log().info("ticked " + std::to_string(Updates));
  }
  static void describe(TypeBuilder<Ticker>& t) { t.field("Updates", &Ticker::Updates).field("Every", &Ticker::Every); }
};

void register_probe_types(TypeRegistry& registry);

// Builds the house into a world (as a root set, after what is there).
void build_house(World& world);

class HouseSource : public SceneSource {
 public:
  std::unique_ptr<SceneBuild> begin(World& world, std::string_view scene_name) override;
};

// A registry, a world and the house loaded as scene "House".
struct HouseWorld {
  HouseWorld();
  TypeRegistry types;
  HouseSource source;
  std::unique_ptr<World> world;
  SceneObject& at(std::string_view path) const;  // asserts that it exists
};

}  // namespace fd::probe_test

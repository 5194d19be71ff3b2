#pragma once
// A headless world with the interface's classes, a 1920 x 1080 screen (one canvas unit is one
// pixel), and helpers to build elements and to look at the draw list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui.h"

namespace fd::test {

// Records the calls of its operations, one of each argument kind.
class Receiver : public Component {
 public:
  std::vector<std::string> calls;
  void Poke() { calls.push_back("Poke"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
  void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  static void describe(TypeBuilder<Receiver>& t) {
    t.op("Poke", &Receiver::Poke).op("Count", &Receiver::Count).op("Level", &Receiver::Level);
    t.op("Flag", &Receiver::Flag).op("Say", &Receiver::Say);
    t.op("Move", {ArgKind::Float, ArgKind::Float}, [](Receiver& r, const std::vector<OpArg>&) { r.calls.push_back("Move"); });
  }
};

// A system that runs before the interface's in each step, standing for the on-screen controls.
class EarlySystem : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_before(SystemSlot::Ui);
  std::function<void(World&)> on_update;
  void update(World& w) override {
    if (on_update) on_update(w);
  }
};

struct UiWorld {
  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  EarlySystem* early = nullptr;
  UiSystem* ui = nullptr;

  explicit UiWorld(int width = 1920, int height = 1080, std::string picture_dir = {}) {
    register_ui_types(registry);
    registry.add<Receiver>("Receiver");
    world = std::make_unique<World>(registry);
    early = &world->add_system<EarlySystem>();
    UiOptions options;
    options.picture_dir = std::move(picture_dir);
    options.screen_width = width;
    options.screen_height = height;
    ui = &world->add_system<UiSystem>(*world, textures, options);
  }

  SceneObject& canvas(const std::string& name, int sort_order = 0) {
    SceneObject& o = world->create_object(name);
    o.add<Canvas>().sort_order = sort_order;
    return o;
  }

  // An element placed by its top-left corner in its parent, in canvas units.
  SceneObject& element(const std::string& name, SceneObject& parent, RectF at) {
    SceneObject& o = world->create_object(name, parent.id());
    UiRect& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
    r.position = {at.x, at.y, 0};
    r.size = {at.w, at.h, 0};
    return o;
  }
  SceneObject& box(const std::string& name, SceneObject& parent, RectF at) {
    SceneObject& o = element(name, parent, at);
    o.add<Image>();
    return o;
  }
  Button& button(const std::string& name, SceneObject& parent, RectF at) { return box(name, parent, at).add<Button>(); }

  void frame() { world->frame(1.0f / 60.0f); }
  void press(float x, float y, int id = 0) {
    world->input().touch_down(id, x, y);
    frame();
  }
  void move(float x, float y, int id = 0) {
    world->input().touch_move(id, x, y);
    frame();
  }
  void release(float x, float y, int id = 0) {
    world->input().touch_up(id, x, y);
    frame();
  }
  void tap(float x, float y, int id = 0) {
    press(x, y, id);
    release(x, y, id);
  }
  UiDrawList draw() {
    UiDrawList list;
    ui->build_overlay(ui->screen_width(), ui->screen_height(), list);
    return list;
  }
};

// Name of an object, or "" for none.
inline std::string name_of(const World& world, ObjectId id) {
  const SceneObject* o = world.get(id);
  return o ? o->name() : "";
}

// The triangles of a draw list, for looking at what would be drawn where.
struct DrawnTriangle {
  UiVertex a, b, c;
  const UiDrawCommand* command = nullptr;
  bool contains(float x, float y) const {
    auto side = [&](const UiVertex& p, const UiVertex& q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
  }
};

inline std::vector<DrawnTriangle> triangles(const UiDrawList& list) {
  std::vector<DrawnTriangle> out;
  for (const UiDrawCommand& cmd : list.commands) {
    for (uint32_t i = cmd.first_index; i + 2 < cmd.first_index + cmd.index_count; i += 3) {
      out.push_back({list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]], list.vertices[list.indices[i + 2]], &cmd});
    }
  }
  return out;
}

// The colour of the last (top-most) triangle drawn over the point, if any.
inline std::optional<Color> colour_at(const UiDrawList& list, float x, float y) {
  std::optional<Color> found;
  for (const DrawnTriangle& t : triangles(list)) {
    if (t.contains(x, y)) found = t.a.color;
  }
  return found;
}

inline bool covered(const UiDrawList& list, float x, float y) { return colour_at(list, x, y).has_value(); }

}  // namespace fd::test

#pragma once
// A world with physics for the physics tests, and a component that writes down every physics event
// its object hears.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace fd::test {

// Events as "<step> <what> <other object>/<its tag>", in the order they were heard, from every
// EventLog of the world; kept outside the components, which may be destroyed.
class EventLog : public Component {
 public:
  static inline std::vector<std::string>* sink = nullptr;
  static inline int step = 0;
  void on_trigger_enter(SceneObject& o) override { note("enter", o); }
  void on_trigger_stay(SceneObject& o) override { note("stay", o); }
  void on_trigger_exit(SceneObject& o) override { note("exit", o); }
  void on_collision_begin(const Collision& hit) override {
    SceneObject* other = world().get(hit.other);
    sink->push_back(std::to_string(step) + " " + object().name() + " hit " + (other ? other->name() : "?") + "/" +
                    hit.other_tag);
    last_hit = hit;
  }
  // Runs once, the first time this object hears of a trigger it entered.
  std::function<void(EventLog&, SceneObject&)> on_enter_once;
  Collision last_hit;

 private:
  void note(const char* what, SceneObject& o) {
    sink->push_back(std::to_string(step) + " " + object().name() + " " + what + " " + o.name() + "/" + o.tag());
    if (std::string(what) == "enter" && on_enter_once) {
      auto fn = std::move(on_enter_once);
      on_enter_once = nullptr;
      fn(*this, o);
    }
  }
};

// Walks a character mover the way game code does: a horizontal speed plus the caller's own gravity.
class Walker : public Component {
 public:
  Vec3 speed;           // m/s, horizontal
  float fall_speed = 0; // m/s, down is negative
  void update() override {
    auto* m = get_component<CharacterMover>();
    if (!m) return;  // nothing to walk
    float dt = world().time().delta;
    fall_speed = m->grounded ? -1.0f : fall_speed - 9.81f * dt;
    m->move(Vec3{speed.x, fall_speed, speed.z} * dt);
  }
  static void describe(TypeBuilder<Walker>& t) { t.field("speed", &Walker::speed); }
};

class PhysicsFixture {
 public:
  PhysicsFixture() {
    register_physics_types(registry);
    registry.add<EventLog>("EventLog");
    registry.add<Walker>("Walker");
    world = std::make_unique<World>(registry);
    physics = &world->add_system<PhysicsWorld>();
    EventLog::sink = &events;
    EventLog::step = 0;
  }
  ~PhysicsFixture() { EventLog::sink = nullptr; }

  // Fields are set before the object joins physics, as a scene load does.
  SceneObject& make(const std::string& name, Vec3 position, const std::function<void(SceneObject&)>& setup) {
    world->begin_construction();
    SceneObject& o = world->create_object(name);
    o.set_position(position);
    setup(o);
    world->end_construction();
    return o;
  }
  static Collider& box(SceneObject& o, Vec3 size, bool trigger = false) {
    Collider& c = o.add<Collider>();
    c.size = size;
    c.is_trigger = trigger;
    return c;
  }
  static Collider& sphere(SceneObject& o, float radius, bool trigger = false) {
    Collider& c = o.add<Collider>();
    c.shape = "sphere";
    c.radius = radius;
    c.is_trigger = trigger;
    return c;
  }
  SceneObject& floor(Vec3 top_centre = {}, Vec3 size = {40, 1, 40}, const std::string& name = "Floor") {
    return make(name, top_centre - Vec3{0, size.y / 2, 0}, [&](SceneObject& o) {
      o.set_tag("Ground");
      box(o, size);
    });
  }
  // A capsule of radius 0.4 and height 1.8 whose foot is the object's origin, walked by a Walker.
  SceneObject& walker(Vec3 foot, Vec3 speed = {}) {
    return make("Walker", foot, [&](SceneObject& o) {
      auto& m = o.add<CharacterMover>();
      m.radius = 0.4f;
      m.height = 1.8f;
      m.center = {0, 0.9f, 0};
      o.add<Walker>().speed = speed;
    });
  }

  // Frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      ++EventLog::step;
      world->frame(FrameTime::kFixedStep);
    }
  }
  void seconds(float s) { steps(int(s / FrameTime::kFixedStep + 0.5f)); }
  // How many events read `text` after their step number.
  int count(const std::string& text) const {
    int n = 0;
    for (const std::string& e : events) n += e.substr(e.find(' ') + 1) == text;
    return n;
  }

  TypeRegistry registry;
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
  std::vector<std::string> events;
};

}  // namespace fd::test

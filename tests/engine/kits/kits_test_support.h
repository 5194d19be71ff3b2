#pragma once
// A headless world with physics and the interface for the vehicle kit's tests: a wide flat floor
// whose top is at y = 0, and a family car built the way the prefab builds one.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/kits/car_controller.h"
#include "engine/kits/dashboard.h"
#include "engine/kits/kits.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui.h"

namespace fd::test {

class KitsWorld {
 public:
  KitsWorld() {
    register_physics_types(registry);
    register_ui_types(registry);
    register_kits_types(registry);
    register_render_types(registry);  // the car prefab's looks
    world = std::make_unique<World>(registry);
    physics = &world->add_system<PhysicsWorld>();
    UiOptions options;
    options.screen_width = 1920;
    options.screen_height = 1080;
    ui = &world->add_system<UiSystem>(*world, textures, options);
  }

  // A static box whose top face is the plane y = 0 turned by `tilt` about its centre.
  SceneObject& floor(Quat tilt = {}) {
    world->begin_construction();
    SceneObject& o = world->create_object("Floor");
    o.set_position(tilt.rotate({0, -0.5f, 0}));
    o.set_rotation(tilt);
    Collider& c = o.add<Collider>();
    c.size = {400, 1, 400};
    world->end_construction();
    return o;
  }

  // A 1200 kg car, 4.2 m long, facing `heading`, dropped from 10 cm above its resting height, with
  // four wheel objects where its wheels rest. `tune` sets fields before it joins physics.
  SceneObject& car(Vec3 at = {}, float heading = 0, const std::function<void(CarController&, RigidBody&)>& tune = {}) {
    world->begin_construction();
    SceneObject& o = world->create_object("Car");
    o.set_position(at + Vec3{0, 0.1f, 0});
    o.set_rotation(Quat::from_heading(heading));
    RigidBody& body = o.add<RigidBody>();
    body.mass = 1200;
    Collider& shell = o.add<Collider>();
    shell.size = {1.8f, 1.2f, 4.2f};
    shell.center = {0, 0.95f, 0};
    CarController& car = o.add<CarController>();
    const char* names[] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& wheel = world->create_object(names[i], o.id());
      wheel.set_local_position(rest_wheel_centre(i));
      car.wheels.push_back(wheel.id());
    }
    if (tune) tune(car, body);
    world->end_construction();
    return o;
  }

  // Where the default car's wheel centres are, in its own space, once it stands on them.
  static Vec3 rest_wheel_centre(int wheel) {
    return {wheel % 2 == 0 ? -0.775f : 0.775f, 0.33f, wheel < 2 ? 1.3f : -1.3f};
  }

  void seconds(float s) {
    for (int i = 0, n = int(std::lround(s / FrameTime::kFixedStep)); i < n; ++i) world->frame(FrameTime::kFixedStep);
  }
  void hold(const char* key, bool down = true) { world->input().set_key(key, down); }

  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace fd::test

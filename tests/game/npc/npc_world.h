#pragma once
// A headless world for the walkers: a 40 m floor baked into a navigation mesh (with a wall box in
// its middle and an island out of reach), the animation system with a small controller that has the
// "walk" bool and a walk clip covering 1.5 m/s, and helpers that make walking characters and targets.
//
//   island x 40          wall: x 8..12, z -2..2 (a box the mesh goes round)       floor: x,z -20..20
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd::npc_test {

class NpcWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kWalkPace = 1.5f;  // m/s of the test walk clip at playback 1

  NpcWorld() {
    register_all_types(registry);
    world = std::make_unique<World>(registry);
    world->problems().set_sink({});
    nav = static_cast<NavSystem*>(&world->add_system<NavSystem>(NavSystemOptions{{}, ""}));
    anim = static_cast<AnimSystem*>(&world->add_system<AnimSystem>());
    anim->library().add_text(AssetKind::AnimClip, "t_idle",
                             R"({"duration": 1, "loop": true, "tracks": {"body": {"rotation": [[0, 0, 0, 0]]}}})");
    anim->library().add_text(AssetKind::AnimClip, "t_walk",
                             R"({"duration": 1, "loop": true, "root_speed": 1.5, "tracks": {"body": {"rotation": [[0, 10, 0, 0], [0.5, -10, 0, 0]]}}})");
    anim->library().add_text(AssetKind::AnimController, "t_person",
                             R"({"parameters": ["walk"], "states": [{"name": "Idle", "clip": "t_idle"}, {"name": "Walk", "clip": "t_walk"}],
                                 "default": "Idle", "transitions": [{"from": "Idle", "to": "Walk", "when": {"walk": true}, "fade": 0.2},
                                                                    {"from": "Walk", "to": "Idle", "when": {"walk": false}, "fade": 0.2}]})");
    surface("Floor", {0, -0.5f, 0}, {40, 1, 40}, "walkable");
    surface("Wall", {10, 1, 0}, {4, 2, 4}, "obstacle");
    surface("Island", {40, -0.5f, 0}, {6, 1, 6}, "walkable");
    EXPECT_TRUE(nav->bake(*world));
  }

  SceneObject& surface(const char* name, Vec3 centre, Vec3 size, const char* area) {
    SceneObject& o = world->create_object(name);
    o.set_position(centre);
    auto& s = o.add<NavSurface>();
    s.size = size;
    s.area = area;
    return o;
  }
  SceneObject& point(const std::string& name, Vec3 at) {
    SceneObject& o = world->create_object(name);
    o.set_position(at);
    return o;
  }
  // A character at `at` with an agent, an animation controller and a walker aimed at `target`; its
  // agent and walker start enabled or not as asked.
  NavMeshTest& walker(Vec3 at, SceneObject* target, bool enabled = true, float stopping = 0.5f) {
    world->begin_construction();
    SceneObject& o = world->create_object("Walker" + std::to_string(++made_));
    o.set_position(at);
    world->create_object("body", o.id());
    auto& a = o.add<AnimationController>();
    a.controller.name = "t_person";
    auto& agent = o.add<NavAgent>();
    agent.speed = 1.5f;
    agent.radius = 0.3f;
    agent.set_enabled(enabled);
    auto& w = o.add<NavMeshTest>();
    w.StoppingDistance = stopping;
    if (target) w.Destination = target->id();
    w.set_enabled(enabled);
    world->end_construction();
    return w;
  }
  // The T on an object; one that is missing fails the test that asked.
  template <class T>
  static T& part(SceneObject& o) {
    T* c = o.get<T>();
    if (!c) throw std::logic_error(o.name() + " has lost a part");
    return *c;
  }
  static NavAgent& agent_of(NavMeshTest& w) { return part<NavAgent>(w.object()); }
  static AnimationController& anim_of(NavMeshTest& w) { return part<AnimationController>(w.object()); }
  static bool walking(NavMeshTest& w) { return anim_of(w).get_bool("walk"); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  void seconds(float s) { frames(int(s / kFrame + 0.999f)); }
  template <class Pred>
  float seconds_until(Pred holds, float limit = 30) {
    for (int i = 1; i <= int(limit / kFrame); ++i) {
      frames(1);
      if (holds()) return float(i) * kFrame;
    }
    return -1;
  }
  void enter(Component& volume, SceneObject& body) {
    world->dispatch_trigger(World::TriggerPhase::Enter, volume.object().id(), body.id());
  }

  TypeRegistry registry;
  std::unique_ptr<World> world;
  NavSystem* nav = nullptr;
  AnimSystem* anim = nullptr;
  int made_ = 0;
};

}  // namespace fd::npc_test

#pragma once
// A world with the animation components and clips kept in memory, and a small rig to move:
//   Rig (the animated object) -> body -> arm
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim_system.h"
#include "engine/anim/anim.h"
#include "engine/scene/world.h"

namespace fd::test {

inline constexpr float kDt = 0.05f;  // a round frame time keeps expected clip times exact enough

class AnimWorld : public ::testing::Test {
 protected:
  AnimWorld() {
    register_anim_types(registry);
    world = std::make_unique<World>(registry);
    world->problems().set_sink({});  // the tests that expect problems read them back
    anim = &world->add_system<AnimSystem>();
  }

  void add_clip(const std::string& name, const std::string& text) {
    anim->library().add_text(AssetKind::AnimClip, name, text);
  }
  void add_controller(const std::string& name, const std::string& text) {
    anim->library().add_text(AssetKind::AnimController, name, text);
  }

  // The rig, with component T on its root set up by `setup` before the creation calls run.
  template <class T, class Setup>
  T& make_rig(Setup&& setup) {
    world->begin_construction();
    SceneObject& root = world->create_object("Rig");
    SceneObject& body = world->create_object("body", root.id());
    body.set_local_position({0, 1, 0});
    world->create_object("arm", body.id()).set_local_position({0.3f, 0.5f, 0});
    rig = root.id();
    T& t = root.template add<T>();
    setup(t);
    world->end_construction();
    return t;
  }

  SceneObject& part(const char* name) const {
    SceneObject* root = world->get(rig);
    if (std::string(name) == "Rig") return *root;
    SceneObject* body = root->find_child("body");
    return std::string(name) == "body" ? *body : *body->find_child("arm");
  }
  // Degrees the part is turned about its own x axis from rest (rest is no turn in this rig).
  float pitch_of(const char* name) const { return part(name).local_rotation().to_euler().x; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }

  TypeRegistry registry;
  std::unique_ptr<World> world;
  AnimSystem* anim = nullptr;
  ObjectId rig;
};

}  // namespace fd::test

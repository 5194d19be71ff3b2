#pragma once
// A bare headless world with the game's classes for the town's small behaviours: objects made in
// code, trigger events handed in directly (enter, stay, exit of a tagged body), and frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/all_types.h"
#include "engine/scene/world.h"

namespace fd::toggles_test {

// The part a test goes on to use: a missing one fails the test and stops it here rather than
// dereferencing null.
template <class T>
T& must(T* p) {
  if (!p) {
    ADD_FAILURE() << "a part the test uses is missing";
    std::abort();
  }
  return *p;
}

class TogglesWorld : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;

 protected:

  TogglesWorld() {
    register_all_types(registry);
    world = std::make_unique<World>(registry);
    world->problems().set_sink({});  // read back through problems().lines()
  }

  SceneObject& object(const std::string& name, bool active = true) {
    SceneObject& o = world->create_object(name);
    o.set_active(active);
    return o;
  }
  SceneObject& body(const std::string& tag) {
    SceneObject& o = world->create_object("Body-" + tag);
    o.set_tag(tag);
    return o;
  }
  void enter(Component& trigger, SceneObject& other) { dispatch(World::TriggerPhase::Enter, trigger, other); }
  void stay(Component& trigger, SceneObject& other) { dispatch(World::TriggerPhase::Stay, trigger, other); }
  void exit(Component& trigger, SceneObject& other) { dispatch(World::TriggerPhase::Exit, trigger, other); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  // Whole frames covering `s` seconds of real time.
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
  bool gone(ObjectId id) const { return world->get(id) == nullptr; }
  bool reported(const std::string& part) const {
    const auto& lines = world->problems().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  TypeRegistry registry;
  std::unique_ptr<World> world;

 private:
  void dispatch(World::TriggerPhase phase, Component& trigger, SceneObject& other) {
    world->dispatch_trigger(phase, trigger.object().id(), other.id());
  }
};

}  // namespace fd::toggles_test

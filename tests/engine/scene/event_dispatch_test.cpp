// Physics events reach the enabled components of both objects, each seeing the other.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// Checks how the world hands physics events to components, by calling its dispatch functions
// directly with no physics step involved. Each callback appends a word and the other side's name
// or tag to its own component's list, so a comparison shows the order of events and which object
// each side was told about.
class Toucher : public Component {
 public:
  std::vector<std::string> seen;
  void on_trigger_enter(SceneObject& other) override { seen.push_back("enter:" + other.name()); }
  void on_trigger_stay(SceneObject& other) override { seen.push_back("stay:" + other.name()); }
  void on_trigger_exit(SceneObject& other) override { seen.push_back("exit:" + other.name()); }
  void on_collision_begin(const Collision& hit) override { seen.push_back("hit:" + hit.other_tag); }
};

TEST(EventDispatch, TriggerEventsGoToBothObjectsAndSkipDisabledComponents) {
  TypeRegistry registry;
  registry.add<Toucher>("Toucher");
  World world(registry);
  SceneObject& zone = world.create_object("Zone");
  SceneObject& player = world.create_object("Player");
  Toucher& z = zone.add<Toucher>();
  Toucher& p = player.add<Toucher>();
  Toucher& off = player.add<Toucher>();
  // Sits on the same object as p, so its empty list can come from its own disabled state alone.
  off.set_enabled(false);
  world.dispatch_trigger(World::TriggerPhase::Enter, zone.id(), player.id());
  world.dispatch_trigger(World::TriggerPhase::Stay, zone.id(), player.id());
  world.dispatch_trigger(World::TriggerPhase::Exit, zone.id(), player.id());
  EXPECT_EQ(z.seen, (std::vector<std::string>{"enter:Player", "stay:Player", "exit:Player"}));
  EXPECT_EQ(p.seen, (std::vector<std::string>{"enter:Zone", "stay:Zone", "exit:Zone"}));
  EXPECT_TRUE(off.seen.empty());

  zone.set_active(false);  // an inactive object hears nothing
  world.dispatch_trigger(World::TriggerPhase::Enter, zone.id(), player.id());
  EXPECT_EQ(z.seen.size(), 3u);

  player.set_tag("Player");
  Collision hit;
  hit.other = player.id();
  // Copied after set_tag, because the hook records this string and not the object's name.
  hit.other_tag = player.tag();
  // Without this the last entry would still be "exit:Player".
  zone.set_active(true);
  world.dispatch_collision(zone.id(), hit);
  EXPECT_EQ(z.seen.back(), "hit:Player");
}

}  // namespace
}  // namespace fd::test

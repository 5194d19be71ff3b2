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

// Listens to one phase only, as most trigger scripts do.
class StayCounter : public Component {
 public:
  int stays = 0;
  void on_trigger_stay(SceneObject&) override { ++stays; }
};
class EnterCounter : public Component {
 public:
  int enters = 0;
  void on_trigger_enter(SceneObject&) override { ++enters; }
};

// The world keeps count of which objects listen, so that stay events skip the rest cheaply; the
// counts must follow components as they come and go, and any number of listeners on one object
// must all hear.
TEST(EventDispatch, TriggerListenersAreFollowedAsComponentsComeAndGo) {
  TypeRegistry registry;
  registry.add<StayCounter>("StayCounter");
  registry.add<EnterCounter>("EnterCounter");
  World world(registry);
  SceneObject& zone = world.create_object("Zone");
  SceneObject& body = world.create_object("Body");
  EnterCounter& enter_only = zone.add<EnterCounter>();
  world.dispatch_trigger(World::TriggerPhase::Stay, zone.id(), body.id());
  world.dispatch_trigger(World::TriggerPhase::Enter, zone.id(), body.id());
  EXPECT_EQ(enter_only.enters, 1);

  // Added after the first events, on the body's side: it hears the stays from now on.
  StayCounter& late = body.add<StayCounter>();
  world.dispatch_trigger(World::TriggerPhase::Stay, zone.id(), body.id());
  world.dispatch_trigger(World::TriggerPhase::Enter, zone.id(), body.id());
  EXPECT_EQ(late.stays, 1);
  EXPECT_EQ(enter_only.enters, 2);

  // Removed, and another of the same kind added: only the new one hears.
  world.destroy(late);
  world.frame(1.0f / 60);  // removals take effect at the end of the frame
  StayCounter& next = body.add<StayCounter>();
  world.dispatch_trigger(World::TriggerPhase::Stay, zone.id(), body.id());
  EXPECT_EQ(next.stays, 1);
  world.destroy(next);
  world.frame(1.0f / 60);  // removals take effect at the end of the frame

  // More listeners than fit the dispatcher's inline list.
  std::vector<EnterCounter*> many;
  for (int k = 0; k < 20; ++k) many.push_back(&body.add<EnterCounter>());
  world.dispatch_trigger(World::TriggerPhase::Enter, zone.id(), body.id());
  world.dispatch_trigger(World::TriggerPhase::Stay, zone.id(), body.id());
  for (EnterCounter* c : many) EXPECT_EQ(c->enters, 1);
  EXPECT_EQ(enter_only.enters, 3);
}

}  // namespace
}  // namespace fd::test

// What may change the object tree while the world walks it: handlers and updates may (their loops hold
// ids), a walk's visitor and a component's own on_disable / on_destroy may not (debug builds stop at
// the change and name the fix).
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// Changes the object tree from inside trigger handlers, updates, disable and destroy hooks and
// walks, to show which changes go through and which stop a debug build. Hooked passes its hooks on
// to functions that a case fills in, OneTrigger makes the world deliver a trigger entry during a
// fixed step, and GuardWorld supplies a world with the component types registered. The first two
// cases make allowed changes and then count what is in the tree. The death cases exist only
// without NDEBUG; they make a forbidden change in a child process and match the assertion's text.
class Plain : public Component {};

class Hooked : public Component {
 public:
  // An empty function makes its hook do nothing, so a case sets just the ones it needs. The
  // component is passed in, which lets a lambda reach its own object without capturing it.
  std::function<void(Hooked&)> on_update_fn, on_disable_fn, on_destroy_fn;
  std::function<void(Hooked&, SceneObject&)> on_enter_fn;
  void update() override {
    if (on_update_fn) on_update_fn(*this);
  }
  void on_disable() override {
    if (on_disable_fn) on_disable_fn(*this);
  }
  void on_destroy() override {
    if (on_destroy_fn) on_destroy_fn(*this);
  }
  void on_trigger_enter(SceneObject& other) override {
    if (on_enter_fn) on_enter_fn(*this, other);
  }
};

// Stands for the physics world: reports one trigger entry in its first step.
class OneTrigger : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Physics;
  // An unset trigger id means there is nothing to report. fixed_step clears it after the dispatch,
  // so later steps stay silent.
  ObjectId trigger, body;
  void fixed_step(World& w, float) override {
    if (trigger) w.dispatch_trigger(World::TriggerPhase::Enter, trigger, body);
    trigger = {};
  }
};

// The registry is declared first and so outlives the world. The world sits behind a pointer so
// that it can be built after the types are registered.
struct GuardWorld {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  GuardWorld() {
    registry.add<Plain>("Plain");
    registry.add<Hooked>("Hooked");
    world = std::make_unique<World>(registry);
  }
  size_t count(std::string_view name) const {
    size_t n = 0;
    world->walk([&](SceneObject& o) {
      // Inactive objects count too, but those already marked for destruction do not, though they
      // stay in the tree until the frame ends. Returning true keeps the walk going.
      n += o.name() == name && !o.destroy_pending();
      return true;
    });
    return n;
  }
};

TEST(TreeChangesInWalks, TriggerHandlersAndUpdatesMayCreateMoveActivateAndAddComponents) {
  GuardWorld g;
  World& w = *g.world;
  SceneObject& coin = w.create_object("Coin");
  coin.add<Plain>();
  coin.set_active(false);
  SceneObject& zone = w.create_object("Zone");
  SceneObject& player = w.create_object("Player");
  SceneObject& lamp = w.create_object("Lamp");
  Hooked& z = zone.add<Hooked>();
  z.on_enter_fn = [&](Hooked& self, SceneObject& other) {
    // The last argument puts the copy under the zone while the zone's handler is still running.
    // The copy takes over the coin's inactive flag, hence the set_active call after it.
    ObjectId copy = w.instantiate(coin.id(), {}, {}, self.object().id());
    w.get(copy)->set_active(true);
    // Adds to the component list of the very object whose handlers are being called, which would
    // break a loop that held on to pointers or iterators into that list.
    self.object().add<Plain>();
    w.create_object("Spark", other.id());
    other.set_active(false);  // the player's own handlers, after this one, hear nothing
    lamp.set_parent(self.object().id());
  };
  Hooked& p = player.add<Hooked>();
  int player_heard = 0;
  p.on_enter_fn = [&](Hooked&, SceneObject&) { ++player_heard; };
  Hooked& l = lamp.add<Hooked>();
  // Clears itself after one update; otherwise the second frame would add another Plain, Bulb and
  // Coin and spoil the counts.
  l.on_update_fn = [&](Hooked& self) {
    self.object().add<Plain>();
    w.instantiate(coin.id(), {}, {});
    w.create_object("Bulb", self.object().id());
    self.on_update_fn = nullptr;
  };
  OneTrigger& physics = w.add_system<OneTrigger>();
  physics.trigger = zone.id();
  physics.body = player.id();

  // A frame as long as a fixed step gives the trigger its step. The second frame shows that the
  // tree still runs after the changes and that nothing happens twice.
  w.frame(w.fixed_step());
  w.frame(w.fixed_step());

  EXPECT_EQ(zone.child_count(), 2u);  // the coin's copy, then the lamp
  EXPECT_TRUE(zone.child(0)->active_self());
  EXPECT_EQ(zone.child(1), &lamp);
  // The handler ran once and added one. The coin copy's Plain belongs to a child and is not
  // counted here.
  EXPECT_EQ(zone.get_all<Plain>().size(), 1u);
  EXPECT_EQ(player_heard, 0);
  EXPECT_NE(player.find_child("Spark"), nullptr);
  EXPECT_EQ(lamp.get_all<Plain>().size(), 1u);
  EXPECT_NE(lamp.find_child("Bulb"), nullptr);
  // The inactive original, the active copy under the zone, and the copy made by the lamp's update.
  EXPECT_EQ(g.count("Coin"), 3u);
}

TEST(TreeChangesInWalks, ADisableCallMayChangeOtherObjectsAndAWalkMayDestroy) {
  GuardWorld g;
  World& w = *g.world;
  SceneObject& door = w.create_object("Door");
  SceneObject& bell = w.create_object("Bell");
  // The hook leaves its own object alone and changes another one, which is allowed. The same add
  // on the door itself is among the death cases below.
  door.add<Hooked>().on_disable_fn = [&](Hooked&) {
    w.create_object("Echo", bell.id());
    bell.add<Plain>();
  };
  door.set_active(false);
  // No frame has run yet: set_active calls on_disable before it returns.
  EXPECT_NE(bell.find_child("Echo"), nullptr);
  EXPECT_NE(bell.get<Plain>(), nullptr);

  w.walk([&](SceneObject& o) {
    if (o.name() == "Bell") w.destroy(o.id());  // deferred to the end of the frame
    return true;
  });
  w.frame(0.01f);
  EXPECT_EQ(g.count("Bell"), 0u);
  // Echo was created under Bell, so it goes with its parent.
  EXPECT_EQ(g.count("Echo"), 0u);
}

#ifndef NDEBUG
struct GuardCase {
  const char* name;
  std::function<void(GuardWorld&)> act;
  // EXPECT_DEATH reads this as a regular expression, so literal parentheses in a message need
  // escaping.
  const char* message;  // a piece of the assertion's text: it names the fix
};

TEST(TreeChangesInWalksDeathTest, ChangesThatWouldCorruptAWalkAssertWithTheirFix) {
  // This style runs the test program afresh for a death check instead of continuing from a plain
  // fork, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const GuardCase cases[] = {
      {"create_object in a walk",
       [](GuardWorld& g) {
         // The walk needs at least one object to visit, or the visitor would never make its
         // forbidden change.
         g.world->create_object("A");
         g.world->walk([&](SceneObject&) {
           g.world->create_object("B");
           return true;
         });
       },
       "collect what you need in the walk and create after it returns"},
      {"instantiate in a walk",
       [](GuardWorld& g) {
         ObjectId a = g.world->create_object("A").id();
         g.world->walk([&](SceneObject&) {
           g.world->instantiate(a, {}, {});
           return false;
         });
       },
       "create_object \\(or instantiate\\) inside World::walk"},
      {"set_parent in a walk",
       [](GuardWorld& g) {
         SceneObject& a = g.world->create_object("A");
         SceneObject& b = g.world->create_object("B");
         g.world->walk([&](SceneObject& o) {
           // Moves b while the walk stands on a, its new parent, so the list of children about to
           // be visited would change under the walk.
           if (&o == &a) b.set_parent(a.id());
           return true;
         });
       },
       "move them after it returns"},
      {"a component added to its own object from on_disable",
       [](GuardWorld& g) {
         SceneObject& a = g.world->create_object("A");
         a.add<Hooked>().on_disable_fn = [](Hooked& self) { self.object().add<Plain>(); };
         a.set_active(false);
       },
       "add it later \\(a delayed call, invoke\\(op, 0\\)"},
      {"a component added to its own object from on_destroy",
       [](GuardWorld& g) {
         SceneObject& a = g.world->create_object("A");
         a.add<Hooked>().on_destroy_fn = [](Hooked& self) { self.object().add<Plain>(); };
         g.world->destroy(a.id());
         // Destruction is put off to the end of a frame, so on_destroy, and the assertion with it,
         // needs this frame to run.
         g.world->frame(0.01f);
       },
       "from its own on_disable or on_destroy"},
      {"load_scene_now from an update",
       [](GuardWorld& g) {
         // Static, because the world keeps a pointer to the source and outlives this lambda:
         // GuardWorld is destroyed after act returns.
         static FakeSceneSource scenes;
         scenes.scenes["Next"] = {1, [](World&) {}};
         g.world->set_scene_source(&scenes);
         g.world->create_object("A").add<Hooked>().on_update_fn = [](Hooked& self) {
           (void)self.world().load_scene_now("Next");
         };
         g.world->frame(0.01f);
         g.world->frame(0.01f);
       },
       "use load_scene, which takes effect at the end of the frame"},
      {"load_scene_now from a walk between frames",
       [](GuardWorld& g) {
         static FakeSceneSource scenes;
         scenes.scenes["Next"] = {1, [](World&) {}};
         g.world->set_scene_source(&scenes);
         g.world->create_object("A");
         // No frame is running here, so the walk alone has to be enough to stop the load.
         g.world->walk([&](SceneObject&) {
           (void)g.world->load_scene_now("Next");
           return false;
         });
       },
       "objects freed inside World::walk"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The statement runs in the child process, so the world it builds and breaks there leaves this
    // process and the later cases untouched.
    EXPECT_DEATH(
        {
          GuardWorld g;
          c.act(g);
        },
        c.message);
  }
}
#endif

}  // namespace
}  // namespace fd::test

// Cost of one physics step: the game's own load, and the peer workload's triggers and movers.
#include "bench/physics_bench.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/demo/wanderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav.h"
#include "engine/demo/demo.h"
#include "engine/kits/kits.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace fd::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = FrameTime::kFixedStep;
constexpr int kWarmup = 100;

// The physics system, with a stopwatch around its step.
class TimedPhysics : public PhysicsWorld {
 public:
  double seconds = 0;
  void fixed_step(World& world, float step) override {
    auto t0 = Clock::now();
    PhysicsWorld::fixed_step(world, step);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
};

// The navigation system, with a stopwatch around its share of each frame (the crowd's walk).
class TimedNav : public NavSystem {
 public:
  double seconds = 0;
  void update(World& world) override {
    auto t0 = Clock::now();
    NavSystem::update(world);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
};

// Counts what its trigger hears (one call per event, as game scripts do).
class Counter : public Component {
 public:
  // Static, so every trigger in a world adds to one pair of totals, which also outlive the Bench.
  // run() zeroes them after its warm-up, so they must be read before the next run().
  static inline long enters = 0, exits = 0;
  void on_trigger_enter(SceneObject&) override { ++enters; }
  void on_trigger_exit(SceneObject&) override { ++exits; }
};

// Walks a circle, with its own gravity, through the triggers.
class Circler : public Component {
 public:
  static inline double seconds = 0;
  Vec3 centre;
  float angle = 0, fall = 0;
  void update() override {
    auto t0 = Clock::now();
    auto* m = get_component<CharacterMover>();
    if (!m) return;
    float dt = world().time().delta;
    // The target goes round a 10 m circle at 0.3 radians a second, which is 3 m/s, the same as the
    // walking speed passed to move() below.
    angle += 0.3f * dt;
    Vec3 target = centre + Vec3{std::cos(angle), 0, std::sin(angle)} * 10.0f;
    Vec3 to = target - object().position();
    to.y = 0;
    // On the ground the fall speed goes back to a steady 1 m/s downward, which keeps pressing the
    // mover to the floor and stops gravity from adding up. In the air it grows by 9.81 m/s each
    // second.
    fall = m->grounded ? -1.0f : fall - 9.81f * dt;
    m->move(normalize(to) * (3.0f * dt) + Vec3{0, fall * dt, 0});
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
};

// Keeps a body busy: a kick every two seconds.
class Kicker : public Component {
 public:
  int phase = 0;
  void fixed_update() override {
    // build_game_load starts phase at the crate's index, which spreads the kicks over the steps:
    // crate 0 is first kicked on step 100, crate 49 on step 51. The object must also carry a
    // RigidBody.
    if (++phase % 100 != 0) return;
    Vec3 kick{world().random().range(-3.0f, 3.0f), 4, world().random().range(-3.0f, 3.0f)};
    get_component<RigidBody>()->add_force(kick, ForceMode::Impulse);
  }
};

// The workload's mover: teleported along its swing before every step.
class Swinger : public Component {
 public:
  Vec3 centre;
  float phase = 0, t = 0;
  void fixed_update() override {
    // The sine turns by pi radians a second, so a full swing takes 2 s and reaches 3 m to either
    // side. The 2 m box and the 0.5 m sphere overlap while the offset is under 1.5 m, so each
    // swing crosses the trigger twice: on average one enter and one exit a second.
    t += kStep;
    object().set_position({centre.x + 3 * std::sin(3.14159265f * t + phase), centre.y, centre.z});
  }
};

// The registry is declared before the world so that it is built first and destroyed last. physics
// and nav point at the world's own systems and are good only while that world lives.
struct Bench {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  TimedPhysics* physics = nullptr;
  TimedNav* nav = nullptr;
  Bench() {
    register_physics_types(registry);
    register_nav_types(registry);
    register_kits_types(registry);
    register_demo_types(registry);
    registry.add<Counter>("Counter");
    registry.add<Circler>("Circler");
    registry.add<Kicker>("Kicker");
    registry.add<Swinger>("Swinger");
    world = std::make_unique<World>(registry, WorldOptions{12345});
    physics = &world->add_system<TimedPhysics>();
    nav = &world->add_system<TimedNav>();
  }
  // setup runs after the object is placed and before end_construction, so components and their
  // fields (a Swinger's centre, a Collider's size) are all set when construction ends, and setup
  // may move the object again.
  template <class Fn>
  SceneObject& make(const char* name, Vec3 at, Fn&& setup) {
    world->begin_construction();
    SceneObject& o = world->create_object(name);
    o.set_position(at);
    setup(o);
    world->end_construction();
    return o;
  }
  static Collider& box(SceneObject& o, Vec3 size, bool trigger) {
    Collider& c = o.add<Collider>();
    c.size = size;
    c.is_trigger = trigger;
    return c;
  }
  // Returns the physics step's mean milliseconds over `steps` steps after the warm-up.
  double run(int steps) {
    // Each frame advances by one fixed step, so dividing by steps gives the cost of a step; steps
    // must be above zero. Zeroing comes after the warm-up to drop its time and events, along with
    // whatever an earlier Bench left in the static totals.
    for (int i = 0; i < kWarmup; ++i) world->frame(kStep);
    physics->seconds = 0;
    nav->seconds = 0;
    Circler::seconds = 0;
    Counter::enters = Counter::exits = 0;
    for (int i = 0; i < steps; ++i) world->frame(kStep);
    return physics->seconds * 1e3 / steps;
  }
};

void build_game_load(Bench& b) {
  b.make("Floor", {0, -0.5f, 0}, [](SceneObject& o) {
    Bench::box(o, {80, 1, 80}, false);
    o.add<NavSurface>().size = {80, 1, 80};
  });
  for (int side = 0; side < 4; ++side) {
    // Sides 0 and 1 stand at x = -35 and 35, sides 2 and 3 at z = -25 and 25. Being 4 m high and
    // centred at 2, they rest on the floor's top at y = 0.
    Vec3 at = side < 2 ? Vec3{side ? 35.0f : -35.0f, 2, 0} : Vec3{0, 2, side == 3 ? 25.0f : -25.0f};
    Vec3 size = side < 2 ? Vec3{1, 4, 50} : Vec3{70, 4, 1};
    b.make("Wall", at, [&](SceneObject& o) {
      Bench::box(o, size, false);
      NavSurface& n = o.add<NavSurface>();
      n.area = "obstacle";
      n.size = size;
    });
  }
  for (int i = 0; i < 200; ++i) {  // a 20 x 10 grid, 3 m apart
    Vec3 at{-28.5f + 3.0f * float(i % 20), 1, -13.5f + 3.0f * float(i / 20)};
    b.make("Zone", at, [](SceneObject& o) {
      Bench::box(o, {2, 2, 2}, true);
      o.add<Counter>();
    });
  }
  Random& r = b.world->random();
  for (int i = 0; i < 50; ++i) {
    // Braced values are evaluated left to right, so the draws from the seeded generator come in a
    // fixed order. An added or moved draw changes every crate after it.
    Vec3 at{r.range(-30.0f, 30.0f), r.range(1.0f, 6.0f), r.range(-20.0f, 20.0f)};
    b.make("Crate", at, [&](SceneObject& o) {
      Collider& c = o.add<Collider>();
      if (i % 2) c.shape = "sphere";
      c.radius = 0.4f;
      c.size = {0.8f, 0.8f, 0.8f};
      o.add<RigidBody>().velocity = {r.range(-4.0f, 4.0f), 0, r.range(-4.0f, 4.0f)};
      o.add<Kicker>().phase = i;
    });
  }
  for (int i = 0; i < 20; ++i) {  // agents of the crowd, wandering among the zones
    Vec3 at{-30.0f + 3.0f * float(i), 0, 18.0f};
    b.make("Agent", at, [&](SceneObject& o) {
      o.add<NavAgent>();
      Wanderer& w = o.add<Wanderer>();
      w.size = {60, 0, 40};
    });
  }
  for (int i = 0; i < 6; ++i) {
    Vec3 centre{-15.0f + 6.0f * float(i), 0, 0};
    b.make("Walker", centre + Vec3{10, 0, 0}, [&](SceneObject& o) {
      auto& m = o.add<CharacterMover>();
      m.radius = 0.4f;
      m.height = 1.8f;
      m.center = {0, 0.9f, 0};
      o.add<Circler>().centre = centre;
    });
  }
}

void build_peer_load(Bench& b) {
  constexpr int kTriggers = 800;
  int side = int(std::ceil(std::sqrt(double(kTriggers))));
  for (int k = 0; k < kTriggers; ++k) {
    // 800 triggers give 29 columns, 6 m apart. A mover reaches 3.5 m from its own trigger's centre
    // while the next box begins at 5 m, so it meets only its own trigger; the expected event count
    // relies on that.
    Vec3 g{150 + 6.0f * float(k % side), 1, -100 + 6.0f * float(k / side)};
    b.make("Trigger", g, [](SceneObject& o) {
      Bench::box(o, {2, 2, 2}, true);
      o.add<Counter>();
    });
    b.make("Mover", g, [&](SceneObject& o) {
      Collider& c = o.add<Collider>();
      c.shape = "sphere";
      c.radius = 0.5f;
      o.add<RigidBody>().kinematic = true;
      Swinger& s = o.add<Swinger>();
      s.centre = g;
      // Steps of 0.7 radians put the movers out of step, so their crossings are spread over many
      // steps. The position set below is the swing's point at t = 0, replacing the centre that
      // make() gave.
      s.phase = 0.7f * float(k);
      o.set_position({g.x + 3 * std::sin(s.phase), g.y, g.z});
    });
  }
}

}  // namespace

PhysicsFigures run_physics_bench(int steps) {
  PhysicsFigures f;
  f.steps = steps;
  {
    // The scope ends this world before the peer's is built. The static totals are read inside it
    // because peer.run() zeroes them.
    Bench game;
    build_game_load(game);
    f.ms_per_step = game.run(steps);
    f.mover_ms_per_step = Circler::seconds * 1e3 / steps;
    f.agents_ms_per_step = game.nav->seconds * 1e3 / steps;
    f.agents = 20;
    PhysicsWorld::Counts c = game.physics->counts();
    f.triggers = c.triggers;
    f.bodies = c.bodies;
    f.trigger_events = Counter::enters + Counter::exits;
  }
  {
    Bench peer;
    build_peer_load(peer);
    f.peer_ms_per_step = peer.run(steps);
    f.peer_enters = Counter::enters;
    f.peer_exits = Counter::exits;
  }
  return f;
}

void print_physics_figures(const PhysicsFigures& f) {
  std::printf("physics: %zu triggers, %zu bodies (50 rigid bodies, 6 character movers), %d steps\n", f.triggers,
              f.bodies, f.steps);
  std::printf("  %.3f ms per step, movers' moves %.3f ms, %d agents' crowd %.3f ms: %.3f ms in all (target: at most 2 ms)\n",
              f.ms_per_step, f.mover_ms_per_step, f.agents, f.agents_ms_per_step,
              f.ms_per_step + f.mover_ms_per_step + f.agents_ms_per_step);
  std::printf("  %ld trigger events\n", f.trigger_events);
  std::printf("physics, peer trigger load: 800 triggers, 800 kinematic spheres teleported every step\n");
  // One enter and one exit a second for each of 800 pairs: steps worth 10 s of game time should
  // give about 8,000 of each.
  std::printf("  %.3f ms per step, %ld enters, %ld exits (about %.0f of each expected)\n", f.peer_ms_per_step,
              f.peer_enters, f.peer_exits, 800.0 * f.steps * kStep);
}

}  // namespace fd::bench

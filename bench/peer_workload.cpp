// Builds the peer workload's world, runs and times it, and checks its event counts.
#include "bench/peer_workload.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/peer_actors.h"
#include "bench/peer_overlap_placeholder.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_types.h"

namespace fd::bench {
namespace {

constexpr int kWarmup = 120;
constexpr int kCounted = 1200;
constexpr uint64_t kSeed = 12345;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Counts {
  long reversals = 0, enters = 0, exits = 0, toggles = 0, arrivals = 0, paths = 0, empty_paths = 0;
  Counts operator-(const Counts& o) const {
    return {reversals - o.reversals, enters - o.enters,     exits - o.exits,          toggles - o.toggles,
            arrivals - o.arrivals,   paths - o.paths,       empty_paths - o.empty_paths};
  }
};

struct Actors {
  std::vector<Orbiter*> orbiters;
  std::vector<TriggerCounter*> triggers;
  std::vector<Swinger*> movers;
  std::vector<FlagToggler*> sequences;
  std::vector<PathWalker*> agents;

  Counts sum() const {
    Counts c;
    for (const Orbiter* o : orbiters) c.reversals += o->reversals;
    for (const TriggerCounter* t : triggers) {
      c.enters += t->enters;
      c.exits += t->exits;
    }
    for (const FlagToggler* s : sequences) c.toggles += s->toggles;
    for (const PathWalker* a : agents) {
      c.arrivals += a->arrivals;
      c.paths += a->paths;
      c.empty_paths += a->empty_paths;
    }
    return c;
  }
};

int ceil_sqrt(int n) { return std::max(1, int(std::ceil(std::sqrt(double(n))))); }

void build_behaviours(World& world, int n, Actors& actors) {
  int c = ceil_sqrt(n);
  for (int i = 0; i < n; ++i) {
    Orbiter& o = world.create_object("Behaviour").add<Orbiter>();
    o.centre = {-150.0f + 3.0f * float(i % c), 20, -150.0f + 3.0f * float(i / c)};
    o.radius = 1.0f + 0.25f * float(i % 4);
    o.angular_speed = 0.5f + 0.1f * float(i % 10);
    o.angle = 0.01f * float(i);
    o.period = 30 + i % 31;
    o.place();
    actors.orbiters.push_back(&o);
  }
}

void build_triggers(World& world, OverlapPlaceholder& overlaps, int count, Actors& actors) {
  int c = ceil_sqrt(count);
  for (int k = 0; k < count; ++k) {
    Vec3 g{150.0f + 6.0f * float(k % c), 1, -100.0f + 6.0f * float(k / c)};
    SceneObject& box = world.create_object("Trigger");
    box.set_position(g);
    actors.triggers.push_back(&box.add<TriggerCounter>());
    overlaps.add_trigger(box.id(), g, {1, 1, 1});
    SceneObject& body = world.create_object("Mover");
    Swinger& s = body.add<Swinger>();
    s.home = g;
    s.phase = 0.7f * float(k);
    s.place();
    overlaps.add_body(body.id(), 0.5f);
    actors.movers.push_back(&s);
  }
}

void build_sequences(World& world, int count, Actors& actors) {
  for (int j = 0; j < count; ++j) {
    FlagToggler& t = world.create_object("Sequence").add<FlagToggler>();
    t.flag = world.create_object("Flag").id();
    t.start_routine(t.Toggle());
    actors.sequences.push_back(&t);
  }
}

// Floor and obstacles as static surfaces of the scene, baked once.
Status build_ground(World& world, NavSystem& nav) {
  auto surface = [&](Vec3 centre, Vec3 size, const char* area) {
    SceneObject& o = world.create_object("Ground");
    o.set_position(centre);
    NavSurface& s = o.add<NavSurface>();
    s.size = size;
    s.area = area;
  };
  surface({0, -0.5f, 0}, {200, 1, 200}, "walkable");
  for (const PeerObstacle& b : kPeerObstacles) surface({b.x, 2, b.z}, {b.size_x, 4, b.size_z}, "obstacle");
  return nav.bake(world);
}

void build_agents(World& world, const NavMesh& mesh, int count, Actors& actors) {
  for (int a = 0; a < count; ++a) {
    SceneObject& o = world.create_object("Agent");
    float x, z;
    do {
      x = world.random().range(-95.0f, 95.0f);
      z = world.random().range(-95.0f, 95.0f);
    } while (!is_free(x, z));
    o.set_position({x, 0, z});
    PathWalker& w = o.add<PathWalker>();
    w.mesh = &mesh;
    w.pick_target();
    actors.agents.push_back(&w);
  }
}

struct FrameStats {
  double mean = 0, median = 0, p95 = 0, min = 0, max = 0;
};

FrameStats frame_stats(const std::vector<Clock::time_point>& stamps) {
  std::vector<double> ms;
  for (int f = kWarmup; f < kWarmup + kCounted; ++f)
    ms.push_back(std::chrono::duration<double, std::milli>(stamps[size_t(f) + 1] - stamps[size_t(f)]).count());
  FrameStats s;
  for (double m : ms) s.mean += m / double(ms.size());
  std::sort(ms.begin(), ms.end());
  size_t f = ms.size();
  s.median = (ms[(f - 1) / 2] + ms[f / 2]) / 2;
  s.p95 = ms[size_t(std::ceil(0.95 * double(f))) - 1];
  s.min = ms.front();
  s.max = ms.back();
  return s;
}

long exact_reversals(int n) {
  long total = 0;
  for (int i = 0; i < n; ++i) {
    int p = 30 + i % 31;
    total += (kWarmup + kCounted) / p - kWarmup / p;
  }
  return total;
}

}  // namespace

PeerResult run_peer_workload(int n) {
  PeerResult result;
  result.n = n;
  const int triggers = n / 10, sequences = n / 4, agents = std::max(4, n / 100);

  TypeRegistry registry;
  register_nav_types(registry);
  register_peer_actors(registry);
  World world(registry, WorldOptions{kSeed, kPeerDt});
  auto& overlaps = static_cast<OverlapPlaceholder&>(world.add_system(std::make_unique<OverlapPlaceholder>()));
  // No cache: the bake is timed as a bake.
  auto& nav = static_cast<NavSystem&>(world.add_system(std::make_unique<NavSystem>(NavSystemOptions{{}, ""})));

  Actors actors;
  auto t0 = Clock::now();
  build_behaviours(world, n, actors);
  build_triggers(world, overlaps, triggers, actors);
  build_sequences(world, sequences, actors);
  double startup_ms = ms_since(t0);
  auto t1 = Clock::now();
  if (Status st = build_ground(world, nav); !st || !nav.mesh()) {
    result.checks = "navigation bake failed: " + st.message();
    return result;
  }
  double bake_ms = ms_since(t1);
  auto t2 = Clock::now();
  build_agents(world, *nav.mesh(), agents, actors);
  startup_ms += ms_since(t2);

  std::vector<Clock::time_point> stamps(kWarmup + kCounted + 1);
  Counts before;
  for (int f = 0; f < kWarmup + kCounted; ++f) {
    if (f == kWarmup) before = actors.sum();
    stamps[size_t(f)] = Clock::now();
    world.frame(kPeerDt);
  }
  stamps.back() = Clock::now();
  Counts events = actors.sum() - before;
  FrameStats fs = frame_stats(stamps);

  // Validity.
  long reversals = exact_reversals(n), crossings = 20L * triggers;
  double toggles = double(sequences) * kCounted / 33.5;
  bool ok_reversals = events.reversals == reversals;
  bool ok_enters = std::abs(double(events.enters - crossings)) <= 0.01 * double(crossings);
  bool ok_exits = std::abs(double(events.exits - crossings)) <= 0.01 * double(crossings);
  bool ok_toggles = std::abs(double(events.toggles) - toggles) <= 0.05 * toggles;
  bool ok_arrivals = events.arrivals >= 1;
  result.valid = ok_reversals && ok_enters && ok_exits && ok_toggles && ok_arrivals;
  char line[1024];
  auto verdict = [](bool ok) { return ok ? "ok" : "INVALID"; };
  std::snprintf(line, sizeof line,
                "check reversals %ld, exactly %ld: %s\n"
                "check trigger enters %ld, exits %ld, 20*T = %ld within 1%%: %s, %s\n"
                "check toggles %ld, about %.0f within 5%%: %s\n"
                "check agent arrivals %ld, at least 1: %s (paths %ld, empty %ld)\n",
                events.reversals, reversals, verdict(ok_reversals), events.enters, events.exits, crossings,
                verdict(ok_enters), verdict(ok_exits), events.toggles, toggles, verdict(ok_toggles), events.arrivals,
                verdict(ok_arrivals), events.paths, events.empty_paths);
  result.checks = line;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char json[2048];
  std::snprintf(
      json, sizeof json,
      "{\"bench\": \"familydays\", \"N\": %d, \"warmup_frames\": %d, \"counted_frames\": %d, "
      "\"frame_ms\": {\"mean\": %.4f, \"median\": %.4f, \"p95\": %.4f, \"min\": %.4f, \"max\": %.4f}, "
      "\"events\": {\"behaviour_reversals\": %ld, \"trigger_enters\": %ld, \"trigger_exits\": %ld, "
      "\"toggles\": %ld, \"agent_arrivals\": %ld, \"agent_paths\": %ld, \"agent_empty_paths\": %ld}, "
      "\"objects\": {\"behaviours\": %d, \"triggers\": %d, \"movers\": %d, \"sequences\": %d, \"agents\": %d}, "
      "\"threads\": 1, \"physics_hz\": 60, \"triggers_by\": \"placeholder overlap test\", "
      "\"startup_ms\": %.1f, \"bake_ms\": %.1f, \"nav_polygons\": %zu, \"peak_rss_kb\": %ld, \"valid\": %s}",
      n, kWarmup, kCounted, fs.mean, fs.median, fs.p95, fs.min, fs.max, events.reversals, events.enters, events.exits,
      events.toggles, events.arrivals, events.paths, events.empty_paths, n, triggers, triggers, sequences, agents,
      startup_ms, bake_ms, nav.last_bake().polygons, long(usage.ru_maxrss), result.valid ? "true" : "false");
  result.json = json;
  return result;
}

}  // namespace fd::bench

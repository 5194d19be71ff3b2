// Builds the peer workload's world, runs and times it, and checks its event counts.
#include "bench/peer_workload.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/peer_actors.h"
#include "bench/peer_phases.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace fd::bench {
namespace {

// At 1/60 s a frame, the warm-up is 2 s of game time and the counted part 20 s. The expected event
// counts in check() rest on these lengths.
constexpr int kWarmup = 120;
constexpr int kCounted = 1200;
// A fixed seed gives each run the same starting state for its random draws.
constexpr uint64_t kSeed = 12345;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Counts {
  long reversals = 0, enters = 0, exits = 0, toggles = 0, arrivals = 0, paths = 0, empty_paths = 0;
  // Subtracting two readings leaves the events between them. The values are listed by position, so
  // they must keep the order of the fields above.
  Counts operator-(const Counts& o) const {
    return {reversals - o.reversals, enters - o.enters,     exits - o.exits,          toggles - o.toggles,
            arrivals - o.arrivals,   paths - o.paths,       empty_paths - o.empty_paths};
  }
};

// Plain pointers to components that the world owns, usable only while the world and those objects
// live. The movers are not listed because nothing is counted on them.
struct Actors {
  std::vector<Orbiter*> orbiters;
  std::vector<TriggerCounter*> triggers;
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

// The number of columns for a roughly square grid: 10 objects give 4 columns, filled row by row.
int ceil_sqrt(int n) { return std::max(1, int(std::ceil(std::sqrt(double(n))))); }

// Objects stand 3 m apart on a grid, with settings derived from the index. With n = 10,000 there
// are 100 columns, so object 250 is in column 50 of row 2, centred at x = 0, z = -144, with a
// period of 32 frames.
void build_behaviours(World& world, int n, Actors& actors) {
  int c = ceil_sqrt(n);
  for (int i = 0; i < n; ++i) {
    Orbiter& o = world.create_object("Behaviour").add<Orbiter>();
    o.centre = {-150.0f + 3.0f * float(i % c), 20, -150.0f + 3.0f * float(i / c)};
    o.radius = 1.0f + 0.25f * float(i % 4);
    o.angular_speed = 0.5f + 0.1f * float(i % 10);
    o.angle = 0.01f * float(i);
    // exact_reversals repeats this formula; change both together or the reversal check fails.
    o.period = 30 + i % 31;
    o.place();
    actors.orbiters.push_back(&o);
  }
}

Collider& add_box_collider(SceneObject& o, Vec3 size, bool trigger) {
  Collider& c = o.add<Collider>();
  c.size = size;
  c.is_trigger = trigger;
  return c;
}

// Box triggers, each with a kinematic sphere swinging through it.
void build_triggers(World& world, int count, Actors& actors) {
  int c = ceil_sqrt(count);
  for (int k = 0; k < count; ++k) {
    // With 6 m between boxes, a sphere meets only its own: it reaches 3 + 0.5 = 3.5 m from home,
    // while the next box begins 5 m away.
    Vec3 g{150.0f + 6.0f * float(k % c), 1, -100.0f + 6.0f * float(k / c)};
    SceneObject& box = world.create_object("Trigger");
    box.set_position(g);
    add_box_collider(box, {2, 2, 2}, true);
    actors.triggers.push_back(&box.add<TriggerCounter>());
    SceneObject& body = world.create_object("Mover");
    Collider& sphere = body.add<Collider>();
    sphere.shape = "sphere";
    sphere.radius = 0.5f;
    RigidBody& rb = body.add<RigidBody>();
    // The mover's script alone sets the position; gravity must not pull the sphere out of the line
    // through its box.
    rb.kinematic = true;
    rb.use_gravity = false;
    SwingingMover& s = body.add<SwingingMover>();
    s.home = g;
    s.phase = 0.7f * float(k);
    s.place();
  }
}

void build_sequences(World& world, int count, Actors& actors) {
  for (int j = 0; j < count; ++j) {
    FlagToggler& t = world.create_object("Sequence").add<FlagToggler>();
    // The flag is an object of its own, so hiding it leaves the object that carries the routine
    // active.
    t.flag = world.create_object("Flag").id();
    actors.sequences.push_back(&t);
  }
}

// Floor and obstacles: static solid boxes, marked for the navigation mesh.
void build_ground(World& world) {
  auto block = [&](Vec3 centre, Vec3 size, const char* area) {
    SceneObject& o = world.create_object("Ground");
    o.set_position(centre);
    add_box_collider(o, size, false);
    NavSurface& s = o.add<NavSurface>();
    s.size = size;
    s.area = area;
  };
  // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0, the height the agents
  // walk at. The 4 m blocks are centred at 2 to stand on it.
  block({0, -0.5f, 0}, {200, 1, 200}, "walkable");
  for (const PeerObstacle& b : kPeerObstacles) block({b.x, 2, b.z}, {b.size_x, 4, b.size_z}, "obstacle");
}

// Runs after the bake, because pick_target asks the mesh for a path at once. The mesh is held by
// address and must outlive the agents.
void build_agents(World& world, const NavMesh& mesh, int count, Actors& actors) {
  for (int a = 0; a < count; ++a) {
    SceneObject& o = world.create_object("Agent");
    float x, z;
    do {
      x = world.random().range(-95.0f, 95.0f);
      z = world.random().range(-95.0f, 95.0f);
    } while (!is_free(x, z));
    // The position has to be set before pick_target, which starts its path from there.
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
  // Frame f lasts from stamp f to stamp f + 1, so the stamps need one entry more than there are
  // frames.
  for (int f = kWarmup; f < kWarmup + kCounted; ++f)
    ms.push_back(std::chrono::duration<double, std::milli>(stamps[size_t(f) + 1] - stamps[size_t(f)]).count());
  FrameStats s;
  for (double m : ms) s.mean += m / double(ms.size());
  std::sort(ms.begin(), ms.end());
  size_t f = ms.size();
  // For an even count this averages the two middle values, for 1,200 frames those at 599 and 600;
  // for an odd count both indices are the same.
  s.median = (ms[(f - 1) / 2] + ms[f / 2]) / 2;
  // The nearest-rank percentile: 0.95 * 1,200 is rank 1,140, which is index 1,139 in the sorted
  // list.
  s.p95 = ms[size_t(std::ceil(0.95 * double(f))) - 1];
  s.min = ms.front();
  s.max = ms.back();
  return s;
}

long exact_reversals(int n) {
  long total = 0;
  for (int i = 0; i < n; ++i) {
    int p = 30 + i % 31;
    // Counting starts in the warm-up, so reversals up to its end are subtracted. A period of 32
    // gives 1320 / 32 - 120 / 32 = 41 - 3 = 38, where 1200 / 32 alone would give 37.
    total += (kWarmup + kCounted) / p - kWarmup / p;
  }
  return total;
}

struct Sizes {
  int n, triggers, sequences, agents;
};

// The workload's validity rules; one line per check.
bool check(const Sizes& z, const Counts& e, std::string& lines) {
  // A swing takes 2 s and passes through the box twice, so 20 s bring 20 enters and 20 exits per
  // trigger.
  long reversals = exact_reversals(z.n), crossings = 20L * z.triggers;
  // Waits of 0.1 to 1 s average 0.55 s, or 33 frames; the extra half frame allows for waits that
  // end between two frames. With 250 sequences about 8,955 toggles are expected.
  double toggles = double(z.sequences) * kCounted / 33.5;
  bool ok_reversals = e.reversals == reversals;
  // The comparison includes equality so that a small workload without triggers, expecting 0 and
  // counting 0, still passes.
  bool ok_enters = std::abs(double(e.enters - crossings)) <= 0.01 * double(crossings);
  bool ok_exits = std::abs(double(e.exits - crossings)) <= 0.01 * double(crossings);
  bool ok_toggles = std::abs(double(e.toggles) - toggles) <= 0.05 * toggles;
  bool ok_arrivals = e.arrivals >= 1;
  auto verdict = [](bool ok) { return ok ? "ok" : "INVALID"; };
  char text[1024];
  std::snprintf(text, sizeof text,
                "check reversals %ld, exactly %ld: %s\n"
                "check trigger enters %ld, exits %ld, 20*T = %ld within 1%%: %s, %s\n"
                "check toggles %ld, about %.0f within 5%%: %s\n"
                "check agent arrivals %ld, at least 1: %s (paths %ld, empty %ld)\n",
                e.reversals, reversals, verdict(ok_reversals), e.enters, e.exits, crossings, verdict(ok_enters),
                verdict(ok_exits), e.toggles, toggles, verdict(ok_toggles), e.arrivals, verdict(ok_arrivals), e.paths,
                e.empty_paths);
  lines = text;
  return ok_reversals && ok_enters && ok_exits && ok_toggles && ok_arrivals;
}

struct Extras {
  PhaseTimes phases;  // seconds over the counted frames
  double startup_ms = 0, bake_ms = 0;
  size_t polygons = 0;
};

// Turns a sum over the counted frames into milliseconds per frame: 2.4 s in total is 2 ms each.
double per_frame(double seconds) { return seconds * 1e3 / kCounted; }

std::string json_line(const Sizes& z, const FrameStats& fs, const Counts& e, const Extras& x, bool valid) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char json[2048];
  // Values are matched to the format by position, so a new field needs its argument at the same
  // place. The trigger count is passed twice because each trigger has one mover, and the physics
  // time appears both as the step time and among the phases.
  std::snprintf(
      json, sizeof json,
      "{\"bench\": \"familydays\", \"N\": %d, \"warmup_frames\": %d, \"counted_frames\": %d, "
      "\"frame_ms\": {\"mean\": %.4f, \"median\": %.4f, \"p95\": %.4f, \"min\": %.4f, \"max\": %.4f}, "
      "\"events\": {\"behaviour_reversals\": %ld, \"trigger_enters\": %ld, \"trigger_exits\": %ld, "
      "\"toggles\": %ld, \"agent_arrivals\": %ld, \"agent_paths\": %ld, \"agent_empty_paths\": %ld}, "
      "\"objects\": {\"behaviours\": %d, \"triggers\": %d, \"movers\": %d, \"sequences\": %d, \"agents\": %d}, "
      "\"threads\": 1, \"physics_hz\": 60, \"physics_step_ms\": %.4f, "
      "\"phase_ms\": {\"fixed_scripts\": %.4f, \"physics\": %.4f, \"updates\": %.4f, \"sequences\": %.4f, "
      "\"rest\": %.4f}, \"startup_ms\": %.1f, \"bake_ms\": %.1f, "
      "\"nav_polygons\": %zu, \"peak_rss_kb\": %ld, \"valid\": %s}",
      z.n, kWarmup, kCounted, fs.mean, fs.median, fs.p95, fs.min, fs.max, e.reversals, e.enters, e.exits, e.toggles,
      e.arrivals, e.paths, e.empty_paths, z.n, z.triggers, z.triggers, z.sequences, z.agents,
      per_frame(x.phases.physics), per_frame(x.phases.fixed_scripts), per_frame(x.phases.physics),
      per_frame(x.phases.updates), per_frame(x.phases.sequences), per_frame(x.phases.rest), x.startup_ms, x.bake_ms, x.polygons, long(usage.ru_maxrss), valid ? "true" : "false");
  return json;
}

// Everything but the agents, built as a scene is: every object and field first, then the creation
// and enable calls (so that colliders join physics with their fields set); then the sequences start.
void build_scene(World& world, const Sizes& z, Actors& actors) {
  world.begin_construction();
  build_behaviours(world, z.n, actors);
  build_triggers(world, z.triggers, actors);
  build_sequences(world, z.sequences, actors);
  build_ground(world);
  world.end_construction();
  for (FlagToggler* t : actors.sequences) t->start_routine(t->Toggle());
}

// W warm-up frames, then F counted ones; the counters are read just before the first counted stamp
// and just after the last.
Counts run_frames(World& world, const Actors& actors, PhaseMarks& marks, FrameStats& stats) {
  // Sized before the loop, so no stamp causes an allocation inside a timed frame.
  std::vector<Clock::time_point> stamps(kWarmup + kCounted + 1);
  Counts before;
  for (int f = 0; f < kWarmup + kCounted; ++f) {
    if (f == kWarmup) before = actors.sum();
    stamps[size_t(f)] = Clock::now();
    // This closes the frame before, so it must come ahead of the next line: at the first counted
    // frame the flag is still false and the last warm-up frame is left out of the sums.
    marks.close_frame(stamps[size_t(f)]);
    marks.counting = f >= kWarmup;
    marks.frame_start = stamps[size_t(f)];
    world.frame(kPeerDt);
  }
  stamps.back() = Clock::now();
  // The last frame has no successor to close it, so it is closed here.
  marks.close_frame(stamps.back());
  Counts events = actors.sum() - before;
  stats = frame_stats(stamps);
  return events;
}

}  // namespace

// Builds the scene, bakes the mesh, adds the agents and then the probes, runs the frames and
// judges the counts. The bake needs the ground in place, and the agents need the bake.
PeerResult run_peer_workload(int n) {
  PeerResult result;
  result.n = n;
  // For n = 1,000 this is 100 triggers, 250 sequences and 10 agents. The minimum of 4 agents gives
  // small workloads a chance of the arrival that check() demands.
  Sizes z{n, n / 10, n / 4, std::max(4, n / 100)};

  TypeRegistry registry;
  register_physics_types(registry);
  register_nav_types(registry);
  register_peer_actors(registry);
  // 60 Hz physics: with frames of 1/60 s, exactly one step per frame.
  World world(registry, WorldOptions{kSeed, kPeerDt});
  PhaseMarks marks;
  // The marks must be set before the first frame, as the physics step writes to them without a
  // test.
  world.add_system<TimedPhysics>().marks = &marks;
  // No cache: the bake is timed as a bake.
  auto& nav = world.add_system<NavSystem>(NavSystemOptions{{}, ""});

  Actors actors;
  Extras x;
  auto t0 = Clock::now();
  build_scene(world, z, actors);
  x.startup_ms = ms_since(t0);
  auto t1 = Clock::now();
  // On failure the result keeps an empty JSON line and its validity unset, and the reason goes
  // into the checks text.
  if (Status st = nav.bake(world); !st || !nav.mesh()) {
    result.checks = "navigation bake failed: " + st.message() + "\n";
    return result;
  }
  x.bake_ms = ms_since(t1);
  x.polygons = nav.last_bake().polygons;
  auto t2 = Clock::now();
  build_agents(world, *nav.mesh(), z.agents, actors);
  SceneObject& probes = world.create_object("Probes");
  probes.add<UpdatesEndProbe>().marks = &marks;
  probes.add<SequencesEndProbe>().marks = &marks;
  // Added to the scene's own time, so that the start-up figure leaves out the bake, which is
  // reported separately.
  x.startup_ms += ms_since(t2);

  FrameStats stats;
  Counts events = run_frames(world, actors, marks, stats);
  x.phases = marks.times;
  result.valid = check(z, events, result.checks);
  result.json = json_line(z, stats, events, x, result.valid);
  return result;
}

}  // namespace fd::bench

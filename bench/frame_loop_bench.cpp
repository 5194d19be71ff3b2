// Cost of the frame loop itself: many small components, sequences and delayed calls.
#include "bench/frame_loop_bench.h"

#include <chrono>
#include <cmath>

#include "engine/scene/world.h"

namespace fd::bench {
namespace {

constexpr int kObjects = 10000;
constexpr int kSequences = 2500;
constexpr int kCalls = 2500;
constexpr float kDt = 1.0f / 60.0f;

// Slides back and forth along x: a real transform write every frame, and little else, so the figure
// is the loop's cost rather than the component's own work (the peer workload measures heavier steps).
class Spinner : public Component {
 public:
  Vec3 centre;
  float offset = 0, speed = 1;
  void update() override {
    offset += speed * world().time().delta;
    if (offset > 1.0f || offset < -1.0f) speed = -speed;
    object().set_local_position(centre + Vec3{offset, 0, 0});
  }
};

// Toggles a flag object after random waits, forever.
class Blinker : public Component {
 public:
  ObjectId flag;
  int toggles = 0;
  Routine Blink() {
    for (;;) {
      co_await wait(world().random().range(0.1f, 1.0f));
      if (SceneObject* f = world().get(flag)) f->set_active(!f->active_self());
      ++toggles;
    }
  }
};

// Keeps one delayed call of its own pending at all times.
class Ticker : public Component {
 public:
  int ticks = 0;
  void Tick() {
    ++ticks;
    invoke("Tick", world().random().range(0.5f, 2.0f));
  }
  static void describe(TypeBuilder<Ticker>& t) { t.op("Tick", &Ticker::Tick); }
};

}  // namespace

FrameLoopFigures run_frame_loop_bench(int frames) {
  TypeRegistry registry;
  registry.add<Spinner>("Spinner");
  registry.add<Blinker>("Blinker");
  registry.add<Ticker>("Ticker");
  World world(registry, {12345});
  int side = int(std::ceil(std::sqrt(double(kObjects))));
  for (int i = 0; i < kObjects; ++i) {
    Spinner& s = world.create_object("Spinner").add<Spinner>();
    s.centre = {3.0f * float(i % side), 0, 3.0f * float(i / side)};
    s.speed = 0.5f + 0.1f * float(i % 10);
  }
  for (int i = 0; i < kSequences; ++i) {
    SceneObject& owner = world.create_object("Blinker");
    Blinker& b = owner.add<Blinker>();
    b.flag = world.create_object("Flag", owner.id()).id();
    b.start_routine(b.Blink());
  }
  for (int i = 0; i < kCalls; ++i) {
    Ticker& t = world.create_object("Ticker").add<Ticker>();
    t.invoke("Tick", world.random().range(0.0f, 2.0f));
  }
  for (int i = 0; i < 120; ++i) world.frame(kDt);  // warm-up: every start() done, caches warm

  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) world.frame(kDt);
  auto t1 = std::chrono::steady_clock::now();

  FrameLoopFigures f;
  double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / frames;
  f.ms_per_frame = ns / 1e6;
  // The whole frame (sequences and delayed calls included) over the components with an ordinary step.
  f.ns_per_component = ns / double(kObjects);
  f.objects = world.object_count();
  f.sequences = world.scheduler().running_count();
  f.calls = world.scheduler().pending_call_count();
  return f;
}

}  // namespace fd::bench

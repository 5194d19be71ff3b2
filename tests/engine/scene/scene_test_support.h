#pragma once
// Small component classes and a scene source for the scene host's tests.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace fd::test {

// Every hook call, as "label:hook", in the order the world made them.
struct Trace {
  std::vector<std::string> events;
  void add(const std::string& label, const char* hook) { events.push_back(label + ":" + hook); }
  void clear() { events.clear(); }
};

class Tracer : public Component {
 public:
  static inline Trace* trace = nullptr;
  std::string label = "t";
  int32_t pings = 0;
  // Runs in update, once, then clears itself (lets a case act in the middle of a frame).
  std::function<void(Tracer&)> on_update_once;

  void on_create() override { trace->add(label, "create"); }
  void on_enable() override { trace->add(label, "enable"); }
  void on_disable() override { trace->add(label, "disable"); }
  void start() override { trace->add(label, "start"); }
  void update() override {
    trace->add(label, "update");
    if (on_update_once) {
      auto fn = std::move(on_update_once);
      on_update_once = nullptr;
      fn(*this);
    }
  }
  void late_update() override { trace->add(label, "late"); }
  void on_destroy() override { trace->add(label, "destroy"); }
  void Ping() {
    ++pings;
    trace->add(label, "Ping");
  }
  static void describe(TypeBuilder<Tracer>& t) {
    t.field("label", &Tracer::label).field("pings", &Tracer::pings);
    t.op("Ping", &Tracer::Ping);
  }
};

// A tracer that also takes part in physics steps.
class FixedTracer : public Tracer {
 public:
  void fixed_update() override { trace->add(label, "fixed"); }
};

// Counts steps of sequences; no hooks beyond what a sequence needs.
class Sequencer : public Component {
 public:
  int32_t steps = 0;
  bool finished = false;
  std::vector<double> resumed_at;  // scaled time at each resumption

  Routine EveryHalfSecond(int times) {
    for (int i = 0; i < times; ++i) {
      co_await wait(0.5f);
      ++steps;
      resumed_at.push_back(world().time().time);
    }
    finished = true;
  }
  Routine Nested() {
    co_await EveryHalfSecond(2);
    co_await next_frame();
    ++steps;
  }
  Routine EachFrame() {
    for (;;) {
      co_await next_frame();
      ++steps;
    }
  }
  Routine StopsItsOwnObject() {
    co_await wait(0.1f);
    object().set_active(false);  // this sequence ends here, though its body goes on to the wait
    ++steps;
    co_await wait(0.1f);
    ++steps;  // never reached
  }
  static void describe(TypeBuilder<Sequencer>& t) { t.field("steps", &Sequencer::steps); }
};

inline void register_test_types(TypeRegistry& registry) {
  registry.add<Tracer>("Tracer");
  registry.add<FixedTracer>("FixedTracer");
  registry.add<Sequencer>("Sequencer");
}

// A scene source whose scenes are functions that build objects, each needing `shares` calls of advance().
class FakeSceneSource : public SceneSource {
 public:
  struct Scene {
    int shares = 3;
    std::function<void(World&)> build;
  };
  std::map<std::string, Scene> scenes;

  std::unique_ptr<SceneBuild> begin(World&, std::string_view name) override {
    auto it = scenes.find(std::string(name));
    if (it == scenes.end()) return std::make_unique<Build>(Scene{1, nullptr}, "no scene named " + std::string(name));
    return std::make_unique<Build>(it->second, "");
  }

 private:
  class Build : public SceneBuild {
   public:
    Build(Scene scene, std::string error)
        : scene_(std::move(scene)), status_(error.empty() ? Status::ok() : Status::error(error)) {}
    bool advance() override { return ++done_ >= scene_.shares; }
    float progress() const override { return float(done_) / float(scene_.shares); }
    const Status& status() const override { return status_; }
    Status instantiate(World& world) override {
      scene_.build(world);
      return Status::ok();
    }

   private:
    Scene scene_;
    Status status_;
    int done_ = 0;
  };
};

}  // namespace fd::test

// The scheduler's waits against a plain model of them: one queue of every wait by (end time, order
// asked), taken from the front while the front is due. Waits near and far (past the bucket wheel's
// reach, and forever), equal end times, frozen frames and a long jump of the clock all meet here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <tuple>
#include <vector>

#include "engine/scene/scheduler.h"

namespace fd::test {
namespace {

Routine waits_then_logs(std::vector<int>& log, int who, std::vector<float> waits) {
  for (float w : waits) {
    co_await wait(w);
    log.push_back(who);
  }
}

struct Model {
  struct Wake {
    double at;
    uint64_t seq, not_before;
    int who;
    bool operator>(const Wake& o) const { return std::tie(at, seq) > std::tie(o.at, o.seq); }
  };
  std::priority_queue<Wake, std::vector<Wake>, std::greater<>> queue;
  std::vector<std::vector<float>> plans;
  std::vector<size_t> next;
  uint64_t seq = 0;
  std::vector<int> log;

  void wait_next(int who, double now, uint64_t frame) {
    if (next[who] >= plans[who].size()) return;
    float w = plans[who][next[who]];
    queue.push({now + double(w > 0 ? w : 0), seq++, frame + 1, who});
  }
  void run(double now, uint64_t frame) {
    std::vector<int> resumed;
    while (!queue.empty() && queue.top().at <= now + kTimeSlack && queue.top().not_before <= frame) {
      resumed.push_back(queue.top().who);
      queue.pop();
    }
    for (int who : resumed) {
      log.push_back(who);
      ++next[who];
      wait_next(who, now, frame);
    }
  }
};

TEST(SchedulerWaits, EndInTheOrderOfOneQueueOfAllWaitsNearFarAndAfterAJump) {
  const float kForever = std::numeric_limits<float>::infinity();
  std::vector<std::vector<float>> plans;
  for (int i = 0; i < 300; ++i) {
    std::vector<float> p;
    for (int k = 0; k < 6; ++k) {
      switch ((i * 7 + k * 3) % 9) {
        case 0: p.push_back(0.0f); break;                      // the next frame
        case 1: p.push_back(0.5f); break;                      // many end together
        case 2: p.push_back(15.99f + 0.01f * float(i % 5)); break;  // about the wheel's reach
        case 3: p.push_back(40.0f + float(i % 3)); break;     // past it
        case 4: p.push_back(-1.0f); break;
        default: p.push_back(0.1f + 0.9f * float((i * 31 + k * 17) % 97) / 97.0f);
      }
    }
    if (i % 50 == 0) p.push_back(kForever);
    plans.push_back(p);
  }
  Model model;
  model.plans = plans;
  model.next.assign(plans.size(), 0);
  std::vector<int> log;
  Scheduler scheduler;
  double now = 0;
  uint64_t frame = 0;
  scheduler.set_clock(now, frame);
  for (int i = 0; i < int(plans.size()); ++i) {
    scheduler.start(waits_then_logs(log, i, plans[i]), ComponentId{});
    model.wait_next(i, now, frame);
  }
  auto no_calls = [](ComponentId, const OpInfo&) {};
  for (int f = 1; f <= 8000; ++f) {
    double dt = f % 97 == 0 ? 0.0 : 1.0 / 60.0;  // now and then a frozen frame
    if (f == 1500) dt = 100.0;                    // the clock leaps past every bucket
    now += dt;
    frame = uint64_t(f);
    scheduler.run_due(now, frame, no_calls);
    model.run(now, frame);
    ASSERT_EQ(log, model.log) << "frame " << f;
  }
  EXPECT_GT(log.size(), 1500u);
  size_t waiting = 0;
  for (size_t i = 0; i < plans.size(); ++i) waiting += model.next[i] < plans[i].size();
  EXPECT_EQ(scheduler.running_count(), waiting);
  EXPECT_GE(waiting, 6u);  // at least the waits forever
}

}  // namespace
}  // namespace fd::test

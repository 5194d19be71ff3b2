#pragma once
// Runs the timed sequences and the delayed calls of every component (step 5 of the frame). Both count
// scaled game time, so time scale 0 freezes them; a sequence waiting for the next frame still resumes.
// Both wait at least until the next frame: nothing started in a frame runs again in that same frame.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace fd {

struct OpInfo;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs `routine` up to its first wait; it belongs to `owner` (for stopping). Returns a null id
  // when the routine finished without waiting. `touches` is memory the routine reads first when it
  // resumes (its component): it is only ever prefetched, never read, so it may go stale.
  RoutineId start(Routine routine, ComponentId owner, const void* touches = nullptr);
  // Stops a sequence for good. Safe from inside the sequence itself: the frame goes once it suspends.
  void stop(RoutineId id);
  void stop_all_of(ComponentId owner);
  bool is_running(RoutineId id) const;
  size_t running_count() const { return live_routines_; }

  // Calls `op` (an operation without argument) on `owner` after `seconds` of scaled time.
  void call_later(ComponentId owner, const OpInfo* op, float seconds);
  // Cancels the owner's pending calls of `op`, or all of them when op is null.
  void cancel_calls(ComponentId owner, const OpInfo* op);
  bool has_call(ComponentId owner, const OpInfo* op) const;
  size_t pending_call_count() const { return pending_calls_; }

  // The scaled time and number of the current frame; waits and delayed calls count from here.
  void set_clock(double now, uint64_t frame) { now_ = now; frame_ = frame; }

  // Step 5 of a frame. `now` is the scaled time after this frame's advance, `frame` its number.
  // `invoke` runs one due delayed call (the world checks that the owner still exists).
  template <class Invoke>
  void run_due(double now, uint64_t frame, Invoke&& invoke);

  // Used by the awaitables.
  void suspend_for(RoutineId slot, std::coroutine_handle<> leaf, float seconds);
  void suspend_next_frame(RoutineId slot, std::coroutine_handle<> leaf);
  void finished(RoutineId slot);

 private:
  struct Slot {
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    ComponentId owner;
    const void* touches = nullptr;
    uint32_t generation = 1;
    bool live = false;
    bool stop_requested = false;
  };
  struct Wake {
    double at;
    uint64_t seq;  // keeps equal times in the order they were asked for
    uint64_t not_before_frame;
    RoutineId slot;
    bool operator>(const Wake& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  struct Call {
    double at;
    uint64_t seq;
    uint64_t not_before_frame;
    ComponentId owner;
    const OpInfo* op;
    bool cancelled = false;
    bool operator>(const Call& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };

  Slot* slot(RoutineId id);
  const Slot* slot(RoutineId id) const;
  void resume(RoutineId id);
  void release(RoutineId id);
  void run_due_routines(double now, uint64_t frame);
  void add_wait(const Wake& w);
  void take_due_waits(double now, uint64_t frame);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_slots_;
  // The waits sit in a wheel of buckets by end time, kBucketsPerSecond a second and kWheelBuckets of
  // them, so that a frame only reads the buckets it has reached; waits ending past the wheel's reach
  // wait in a heap and move in as it turns. Taking the waits off a heap instead reads a dozen places
  // spread over the whole heap each, which stops being cheap once thousands of sequences wait.
  static constexpr double kBucketsPerSecond = 64;
  static constexpr int64_t kWheelBuckets = 1024;  // 16 s
  std::vector<std::vector<Wake>> wheel_ = std::vector<std::vector<Wake>>(kWheelBuckets);
  int64_t wheel_first_ = 0;  // the earliest bucket that may hold waits; every wheel wait is in [first, first + size)
  std::priority_queue<Wake, std::vector<Wake>, std::greater<>> far_waits_;
  std::vector<Wake> ending_;  // scratch: the waits whose time has come this frame
  std::vector<RoutineId> next_frame_, next_frame_swap_;
  std::vector<RoutineId> due_;  // the waits that end this frame, in the order they end
  std::vector<Call> calls_;  // a binary heap on (at, seq), see std::push_heap
  size_t live_routines_ = 0, pending_calls_ = 0;
  uint64_t seq_ = 0;
  double now_ = 0;
  uint64_t frame_ = 0;
  RoutineId running_;
};

// Small slack so that waits which are whole multiples of the frame time end on the frame they should,
// despite rounding in the accumulated time. One microsecond is far below any frame time.
inline constexpr double kTimeSlack = 1e-6;

template <class Invoke>
void Scheduler::run_due(double now, uint64_t frame, Invoke&& invoke) {
  set_clock(now, frame);
  run_due_routines(now, frame);
  auto later = [](const Call& a, const Call& b) { return a > b; };
  while (!calls_.empty()) {
    const Call& top = calls_.front();
    if (!top.cancelled && (top.at > now + kTimeSlack || top.not_before_frame > frame)) break;
    std::pop_heap(calls_.begin(), calls_.end(), later);
    Call call = calls_.back();
    calls_.pop_back();
    if (call.cancelled) continue;
    --pending_calls_;
    invoke(call.owner, *call.op);
  }
}

}  // namespace fd

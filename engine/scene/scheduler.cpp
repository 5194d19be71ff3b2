#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace fd {

Scheduler::~Scheduler() {
  for (Slot& s : slots_) {
    if (s.live && s.top) s.top.destroy();
  }
}

// Null ids, freed slots and old generations give null. The pointer holds only until slots_ grows,
// so look the id up again after running routine code.
Scheduler::Slot* Scheduler::slot(RoutineId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::slot(RoutineId id) const {
  return const_cast<Scheduler*>(this)->slot(id);
}

RoutineId Scheduler::start(Routine routine, ComponentId owner, const void* touches) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.top = h;
  s.leaf = h;
  s.owner = owner;
  s.touches = touches;
  s.live = true;
  s.stop_requested = false;
  RoutineId id{index, s.generation};
  h.promise().scheduler = this;
  h.promise().slot = id;
  ++live_routines_;
  resume(id);
  return slot(id) ? id : RoutineId{};
}

void Scheduler::resume(RoutineId id) {
  Slot* s = slot(id);
  if (!s) return;
  // Resumes can nest when a routine starts another, so the outer id is put back afterwards.
  RoutineId outer = running_;
  running_ = id;
  s->leaf.resume();  // may start, stop or finish other sequences; `s` may move
  running_ = outer;
  s = slot(id);
  if (s && (s->stop_requested || s->top.done())) release(id);
}

void Scheduler::release(RoutineId id) {
  Slot* s = slot(id);
  if (!s) return;
  Routine::Handle top = s->top;
  s->top = {};
  s->leaf = {};
  s->live = false;
  s->owner = {};
  s->touches = nullptr;
  if (++s->generation == 0) s->generation = 1;
  free_slots_.push_back(id.index);
  --live_routines_;
  // Destroying the top frame destroys the frames of the sequences it awaits (they are its locals).
  if (top) top.destroy();
}

void Scheduler::stop(RoutineId id) {
  Slot* s = slot(id);
  if (!s) return;
  if (running_ == id) {
    s->stop_requested = true;  // the frame is executing; it goes when it next suspends
    return;
  }
  release(id);
}

void Scheduler::stop_all_of(ComponentId owner) {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live && slots_[i].owner == owner) stop({i, slots_[i].generation});
  }
}

bool Scheduler::is_running(RoutineId id) const {
  const Slot* s = slot(id);
  return s && !s->stop_requested;
}

void Scheduler::suspend_for(RoutineId id, std::coroutine_handle<> leaf, float seconds) {
  Slot* s = slot(id);
  assert(s && "a wait outside a started sequence");
  if (!s) return;  // nothing will resume it: the wait never ends
  s->leaf = leaf;
  add_wait({now_ + double(seconds > 0 ? seconds : 0), seq_++, frame_ + 1, id});
}

namespace {
// The bucket of an end time, or INT64_MAX for one too far to have a bucket (an infinite wait).
int64_t bucket_of(double at, double per_second) {
  double b = std::floor(at * per_second);
  return b < 4.0e18 ? (b > -4.0e18 ? int64_t(b) : INT64_MIN / 2) : INT64_MAX;
}
}  // namespace

void Scheduler::add_wait(const Wake& w) {
  // A wait ending before the first bucket (time set back) goes in the first: buckets are only ever a
  // place to look, each wait is checked against its own time when taken.
  int64_t b = std::max(bucket_of(w.at, kBucketsPerSecond), wheel_first_);
  if (b - wheel_first_ >= kWheelBuckets) {
    far_waits_.push(w);
    return;
  }
  wheel_[size_t(b % kWheelBuckets)].push_back(w);
}

// Fills due_ with the waits that end now, in the order the heap of all waits would give them: by
// (time, order asked), stopping at the first one not due, whether by its time or by its frame.
void Scheduler::take_due_waits(double now, uint64_t frame) {
  const double limit = now + kTimeSlack;
  ending_.clear();
  int64_t last = std::max(bucket_of(limit, kBucketsPerSecond), wheel_first_);
  if (last == INT64_MAX) last = wheel_first_ + kWheelBuckets - 1;  // every bucket
  int64_t stop = std::min(last, wheel_first_ + kWheelBuckets - 1);
  for (int64_t b = wheel_first_; b <= stop; ++b) {
    std::vector<Wake>& bucket = wheel_[size_t(b % kWheelBuckets)];
    size_t keep = 0;
    for (const Wake& w : bucket) {
      if (w.at <= limit) ending_.push_back(w);
      else bucket[keep++] = w;
    }
    bucket.resize(keep);
  }
  while (!far_waits_.empty() && far_waits_.top().at <= limit) {
    ending_.push_back(far_waits_.top());
    far_waits_.pop();
  }
  std::sort(ending_.begin(), ending_.end(), [](const Wake& a, const Wake& b) { return b > a; });
  size_t n = 0;
  while (n < ending_.size() && ending_[n].not_before_frame <= frame) due_.push_back(ending_[n++].slot);
  // The wheel turns to the bucket of `now`: the buckets before it are empty, and those kept back
  // (their frame has not come, or their time is after `limit`) are in or after it.
  int64_t first = last;
  for (int64_t b = wheel_first_; b < std::min(last, wheel_first_ + kWheelBuckets); ++b) {
    if (!wheel_[size_t(b % kWheelBuckets)].empty()) { first = b; break; }
  }
  wheel_first_ = first;
  for (size_t i = n; i < ending_.size(); ++i) add_wait(ending_[i]);
  while (!far_waits_.empty() && bucket_of(far_waits_.top().at, kBucketsPerSecond) - wheel_first_ < kWheelBuckets) {
    Wake w = far_waits_.top();
    far_waits_.pop();
    add_wait(w);
  }
}

void Scheduler::suspend_next_frame(RoutineId id, std::coroutine_handle<> leaf) {
  Slot* s = slot(id);
  assert(s && "a wait outside a started sequence");
  if (!s) return;  // nothing will resume it: the wait never ends
  s->leaf = leaf;
  next_frame_.push_back(id);
}

void Scheduler::finished(RoutineId id) {
  // The top frame reached its end; resume() releases it once control is back there.
  (void)id;
}

void Scheduler::run_due_routines(double now, uint64_t frame) {
  next_frame_swap_.clear();
  next_frame_swap_.swap(next_frame_);
  for (RoutineId id : next_frame_swap_) resume(id);
  // Every wait due now is taken off first: whatever the sequences do when they resume, a wait they
  // begin ends in a later frame at the soonest, so the order is the heap's all the same. With the
  // list in hand, the slots and the frames of the sequences a few places ahead are asked for
  // early; there are thousands of them, each wherever it was allocated.
  due_.clear();
  take_due_waits(now, frame);
  constexpr size_t kAheadSlot = 8, kAheadFrame = 4;
  for (size_t i = 0; i < due_.size(); ++i) {
    if (i + kAheadSlot < due_.size() && due_[i + kAheadSlot].index < slots_.size()) {
      __builtin_prefetch(&slots_[due_[i + kAheadSlot].index]);
    }
    if (i + kAheadFrame < due_.size()) {
      if (const Slot* s = slot(due_[i + kAheadFrame]); s && s->leaf) {
        __builtin_prefetch(s->leaf.address());
        if (s->touches) __builtin_prefetch(s->touches);
      }
    }
    resume(due_[i]);  // a stale entry (stopped sequence) resolves to no slot and is skipped
  }
}

void Scheduler::call_later(ComponentId owner, const OpInfo* op, float seconds) {
  calls_.push_back({now_ + double(seconds > 0 ? seconds : 0), seq_++, frame_ + 1, owner, op});
  std::push_heap(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) { return a > b; });
  ++pending_calls_;
}

void Scheduler::cancel_calls(ComponentId owner, const OpInfo* op) {
  for (Call& c : calls_) {
    if (!c.cancelled && c.owner == owner && (!op || c.op == op)) {
      // Only marked, since taking it out of the middle would break the heap order; run_due() drops
      // it when it reaches the top.
      c.cancelled = true;
      --pending_calls_;
    }
  }
}

bool Scheduler::has_call(ComponentId owner, const OpInfo* op) const {
  for (const Call& c : calls_) {
    if (!c.cancelled && c.owner == owner && (!op || c.op == op)) return true;
  }
  return false;
}

// ---- awaitables -----------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // Hands control straight to the sequence awaiting this one; without one, control returns to
  // whoever called resume().
  if (h.promise().continuation) return h.promise().continuation;
  return std::noop_coroutine();
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  assert(h.promise().scheduler && "co_await wait() in a sequence that was never started");
  h.promise().scheduler->suspend_for(h.promise().slot, h, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  assert(h.promise().scheduler && "co_await next_frame() in a sequence that was never started");
  h.promise().scheduler->suspend_next_frame(h.promise().slot, h);
}

}  // namespace fd

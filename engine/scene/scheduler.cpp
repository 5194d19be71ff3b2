#include "engine/scene/scheduler.h"

#include <cassert>

namespace fd {

Scheduler::~Scheduler() {
  for (Slot& s : slots_) {
    if (s.live && s.top) s.top.destroy();
  }
}

Scheduler::Slot* Scheduler::slot(RoutineId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::slot(RoutineId id) const {
  return const_cast<Scheduler*>(this)->slot(id);
}

RoutineId Scheduler::start(Routine routine, ComponentId owner) {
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
  waits_.push({now_ + double(seconds > 0 ? seconds : 0), seq_++, frame_ + 1, id});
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
  while (!waits_.empty()) {
    const Wake& w = waits_.top();
    if (w.at > now + kTimeSlack || w.not_before_frame > frame) break;
    due_.push_back(w.slot);
    waits_.pop();
  }
  constexpr size_t kAheadSlot = 8, kAheadFrame = 4;
  for (size_t i = 0; i < due_.size(); ++i) {
    if (i + kAheadSlot < due_.size() && due_[i + kAheadSlot].index < slots_.size()) {
      __builtin_prefetch(&slots_[due_[i + kAheadSlot].index]);
    }
    if (i + kAheadFrame < due_.size()) {
      if (const Slot* s = slot(due_[i + kAheadFrame]); s && s->leaf) __builtin_prefetch(s->leaf.address());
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

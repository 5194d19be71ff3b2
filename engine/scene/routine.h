#pragma once
// Timed sequences as C++20 coroutines, owned by the component that starts them:
//
//   Routine Door::OpenSequence() {
//     co_await wait(2.0f);      // seconds of scaled game time
//     ...
//     co_await next_frame();    // resumes in the next frame, even at time scale 0
//     co_await CloseSequence(); // another sequence, run to its end as part of this one
//   }
//   start_routine(OpenSequence());
//
// A sequence runs synchronously up to its first wait when started. It is stopped for good (its frame
// destroyed, its locals' destructors run) when its component's object is made inactive or destroyed,
// or when the component is destroyed. Awaiting a wait outside a started sequence is a programmer error.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace fd {

class Scheduler;

// Which sequence slot of the scheduler a coroutine (and the sequences it awaits) runs in.
struct RoutineId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool is_null() const { return generation == 0; }
  constexpr bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId slot;
    std::coroutine_handle<> continuation;  // the sequence that awaits this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game code does not throw across a wait
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().scheduler = parent.promise().scheduler;
      child.promise().slot = parent.promise().slot;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & noexcept { return {handle_}; }
  Awaiter operator co_await() && noexcept { return {handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await wait(seconds): resumes in the first frame whose scaled time has reached the wait's end.
// A wait of 0 or less resumes in the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }

}  // namespace fd

#pragma once
// A debug-only count of the walks in progress over a container, so that code which would change the
// container from inside the walk stops at the change with a message that says what to do instead,
// rather than corrupting the walk. With NDEBUG the guard and its checks compile to nothing.
#include <cassert>

namespace fd {

class IterationGuard {
 public:
#ifndef NDEBUG
  explicit IterationGuard(int& depth) : depth_(depth) { ++depth_; }
  ~IterationGuard() { --depth_; }
#else
  explicit IterationGuard(int&) {}
#endif
  IterationGuard(const IterationGuard&) = delete;
  IterationGuard& operator=(const IterationGuard&) = delete;

#ifndef NDEBUG
 private:
  int& depth_;
#endif
};

// Asserts that no walk counted in `depth` is in progress; `message` names the fix.
#define FD_ASSERT_NOT_ITERATING(depth, message) assert((depth) == 0 && (message))

}  // namespace fd

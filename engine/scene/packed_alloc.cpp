#include "engine/scene/packed_alloc.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace fd::packed {
namespace {

constexpr size_t kGrain = 16;          // bytes between size classes, and every block's alignment
constexpr size_t kLargest = 1024;      // larger blocks are few: the general heap serves them
constexpr size_t kChunk = size_t(2) << 20;  // one huge page
constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex lock;
  FreeBlock* free[kClasses] = {};
  // The unused end of each class's current chunk.
  char* next[kClasses] = {};
  char* end[kClasses] = {};
  std::vector<void*> chunks;

  void* take(size_t cls) {
    std::lock_guard<std::mutex> hold(lock);
    if (FreeBlock* b = free[cls]) {
      free[cls] = b->next;
      return b;
    }
    const size_t size = (cls + 1) * kGrain;
    if (size_t(end[cls] - next[cls]) < size) {
      void* chunk = std::aligned_alloc(kChunk, kChunk);
      if (!chunk) throw std::bad_alloc();
      // A hint: where the kernel has no huge page to give, the chunk is ordinary pages. Only a class
      // that has filled a chunk already asks: a huge page is 2 MB of memory as soon as one byte of it
      // is touched, and most classes of a game's scene hold a few hundred blocks at most.
      if (next[cls] != nullptr) madvise(chunk, kChunk, MADV_HUGEPAGE);
      chunks.push_back(chunk);
      next[cls] = static_cast<char*>(chunk);
      end[cls] = next[cls] + kChunk;
    }
    void* at = next[cls];
    next[cls] += size;
    return at;
  }

  void give_back(void* at, size_t cls) noexcept {
    std::lock_guard<std::mutex> hold(lock);
    auto* b = static_cast<FreeBlock*>(at);
    b->next = free[cls];
    free[cls] = b;
  }
};

Pool& pool() {
  // Never destroyed: objects kept in static storage elsewhere may be freed after it would be.
  static Pool* p = new Pool;
  return *p;
}

size_t class_of(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

}  // namespace

// Under AddressSanitizer every block comes from the general heap, so that a use after free or a
// leak of an object or a component is still caught and reported there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* allocate(size_t bytes) {
  if (!kPooled || bytes > kLargest) return ::operator new(bytes);
  return pool().take(class_of(bytes));
}

void release(void* at, size_t bytes) noexcept {
  if (!at) return;
  if (!kPooled || bytes > kLargest) {
    ::operator delete(at);
    return;
  }
  pool().give_back(at, class_of(bytes));
}

}  // namespace fd::packed

#pragma once
// Where scene objects and components live. Allocated one by one from the general heap, each sits
// wherever a free block was, among strings and vectors of every size, and the frame, which reads
// every one of them every step, waits for memory at each; with tens of thousands of them the pages
// alone are more than the address cache holds. Here blocks of one size come from a run of their own,
// in the order they were asked for, in 2 MB chunks that the kernel may back with huge pages: the
// frame's walk in creation order then reads memory mostly in order, page after page.
//
// Blocks of a size class are reused (last freed, first given) and never go back to the system.
// Under AddressSanitizer everything comes from the general heap instead, so that its checks hold.
// Thread-safe: background scene builds create objects too.
#include <cstddef>
#include <new>

namespace fd::packed {

// At least `bytes` (any size; above the largest class it comes from the general heap), aligned to 16.
void* allocate(size_t bytes);
// `at` from allocate(bytes), with the same `bytes`.
void release(void* at, size_t bytes) noexcept;

// Class-scope operator new and delete that put a class's instances (its subclasses' too) here. Types
// aligned beyond 16 go to the general heap's aligned allocation.
#define FD_PACKED_ALLOCATION                                                                      \
  static void* operator new(size_t bytes) { return ::fd::packed::allocate(bytes); }             \
  static void operator delete(void* at, size_t bytes) noexcept { ::fd::packed::release(at, bytes); } \
  static void* operator new(size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); } \
  static void operator delete(void* at, size_t, std::align_val_t a) noexcept { ::operator delete(at, a); }

}  // namespace fd::packed

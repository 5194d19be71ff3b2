#pragma once
// 64-bit FNV-1a: a small, stable hash for cache keys and file checksums. Not for anything that an
// adversary writes: it only tells whether bytes are the ones we made.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace fd {

class Fnv1a {
 public:
  void add(const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) {
      state_ ^= p[i];
      state_ *= kPrime;
    }
  }
  // The value's bytes as they are in memory: only for types without padding.
  template <class T>
  void add_value(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    add(&value, sizeof(T));
  }
  template <class T>
  void add_span(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    add(values.data(), values.size_bytes());
  }
  uint64_t value() const { return state_; }

 private:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t state_ = kOffset;
};

}  // namespace fd

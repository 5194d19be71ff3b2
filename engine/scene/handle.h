#pragma once
// Generational handles to scene objects and components. A handle names a slot and the generation the
// slot had when the target was made; once the target is destroyed the slot's generation moves on, so an
// old handle resolves to nothing instead of to whatever reuses the slot. Generation 0 is never used:
// a default-constructed handle is null.
#include <cstdint>
#include <functional>

namespace fd {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool is_null() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool is_null() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const ComponentId&) const = default;
};

}  // namespace fd

template <>
struct std::hash<fd::ObjectId> {
  size_t operator()(const fd::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
  }
};
template <>
struct std::hash<fd::ComponentId> {
  size_t operator()(const fd::ComponentId& id) const noexcept {
    return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
  }
};

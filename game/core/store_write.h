#pragma once
// Writing a stored key from game code. A write the store refuses (disk full, a store gone
// read-only) is not the player's to handle: it is reported through the world's problems and play
// goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd {

inline void write_key(World& world, std::string_view key, int32_t value) {
  if (Status st = world.store().set(key, value); !st) {
    world.problems().report("could not store " + std::string(key) + " = " + std::to_string(value) + ": " +
                            st.message());
  }
}

}  // namespace fd

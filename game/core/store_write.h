#pragma once
// Writing a stored key from game code. A write the store refuses (disk full, a store gone
// read-only) is not the player's to handle: it is reported on standard error and play goes on.
#include <cstdint>
#include <iostream>
#include <string_view>

#include "engine/store/store.h"

namespace fd {

inline void write_key(Store& store, std::string_view key, int32_t value) {
  if (Status st = store.set(key, value); !st) {
    std::cerr << "familydays: could not store " << key << " = " << value << ": " << st.message() << "\n";
  }
}

}  // namespace fd

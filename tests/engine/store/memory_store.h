#pragma once
// Worlds whose components use the store get a fresh one held in memory, as the app hands in the
// player's: nothing a test writes reaches a file, and no test sees another's keys.
#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd::test {

// A fresh empty store in memory; it lives until the test program ends.
Store* fresh_memory_store();

inline WorldOptions with_memory_store(WorldOptions options = {}) {
  options.store = fresh_memory_store();
  return options;
}

}  // namespace fd::test

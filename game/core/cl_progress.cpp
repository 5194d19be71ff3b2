/*
 * Saves the number after the level just left, then lifts SavedLevel when that number is higher.
 */
#include "game/core/cl_progress.h"

#include <string>

#include "engine/store/store.h"
#include "engine/scene/world.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

void CLProgress::UpdateLevel(std::string_view key, int currentLevel) {
  Store& store = world().store();
  write_key(world(), key, currentLevel + 1);
  // Read back: what counts is what the store holds.
  const int32_t reached = store.get(key);
  // With SavedLevel at 9, replaying level 3 under another key stores 4 there and leaves the 9.
  if (store.get(keys::SavedLevel) < reached) {
    write_key(world(), keys::SavedLevel, reached);
    world().log().info("Proceed to Level " + std::to_string(reached));
  }
}

}  // namespace fd

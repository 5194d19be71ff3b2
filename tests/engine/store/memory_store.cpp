/*
 * Owns each in-memory store in a static vector, so the raw pointers handed out stay valid until
 * static destruction.
 */
#include "tests/engine/store/memory_store.h"

#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace fd::test {

Store* fresh_memory_store() {
  static std::vector<std::unique_ptr<Store>> stores;
  stores.push_back(Store::open(std::string(Store::in_memory_path)));
  assert(stores.back() && "an in-memory store can always be made");
  return stores.back().get();
}

}  // namespace fd::test
